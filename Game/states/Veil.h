#pragma once

// Darkens everything drawn so far to a fifth of its brightness: the backdrop every overlay
// screen draws over the screens beneath it.
void DrawVeil();
