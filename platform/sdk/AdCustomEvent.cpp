/*
 * Keeps the banner size asked for when the base request runs.
 */
#include "platform/sdk/AdCustomEvent.h"

void BannerCustomEvent::requestAd(AdSize size, const CustomEventInfo&) {
  m_requestedSize = size;
}
