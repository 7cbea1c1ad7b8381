#pragma once

// Makes the ad network events of this application known to the ad-mediation package under
// their class names ("NetworkABannerAdapter", "NetworkAInterstitialAdapter",
// "NetworkBBannerEvent", "NetworkBInterstitialEvent"), and lets the package's promotion
// adapter create the promotion open requester. Calling it again changes nothing.
void RegisterAdNetworkEvents();
