#pragma once

#include <string>

#include "shell/FormEncoding.h"

// The parameters of an `OAuth name="value", ...` header, decoded, in their order: read as
// the service reads them, to check what the client signed.
FormFields OAuthHeaderParameters(const std::string& header);
