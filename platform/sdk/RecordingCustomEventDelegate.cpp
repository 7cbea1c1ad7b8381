/*
 * Turns each banner and interstitial report of the ad-mediation package into one text line
 * appended to `reports`, in arrival order, so a test can compare the whole sequence. A report that
 * carries a view, an ad or an error is reduced to whether it was there, or to the error's code.
 */
#include "platform/sdk/RecordingCustomEventDelegate.h"

namespace {

// An error becomes "error" followed by its code, so code 3 gives "error 3". A null error gives
// "none", so "banner failed none" is a failure that came without an error object.
std::string ErrorText(const AdError* error) {
  return error != nullptr ? "error " + std::to_string(error->code) : "none";
}

}  // namespace

void RecordingCustomEventDelegate::bannerEventDidLoad(const void* adView) {
  reports.push_back(adView != nullptr ? "banner loaded view" : "banner loaded none");
}

void RecordingCustomEventDelegate::bannerEventDidFail(const AdError* error) {
  reports.push_back("banner failed " + ErrorText(error));
}

void RecordingCustomEventDelegate::bannerEventWillBeginAction() {
  reports.emplace_back("banner will begin action");
}

void RecordingCustomEventDelegate::bannerEventDidFinishAction() {
  reports.emplace_back("banner did finish action");
}

void RecordingCustomEventDelegate::interstitialEventDidLoad(const void* ad) {
  reports.push_back(ad != nullptr ? "interstitial loaded ad" : "interstitial loaded none");
}

void RecordingCustomEventDelegate::interstitialEventDidFail(const AdError* error) {
  reports.push_back("interstitial failed " + ErrorText(error));
}

void RecordingCustomEventDelegate::interstitialEventWillAppear() {
  reports.emplace_back("interstitial will appear");
}

void RecordingCustomEventDelegate::interstitialEventDidAppear() {
  reports.emplace_back("interstitial did appear");
}

void RecordingCustomEventDelegate::interstitialEventWillDisappear() {
  reports.emplace_back("interstitial will disappear");
}

void RecordingCustomEventDelegate::interstitialEventDidDisappear() {
  reports.emplace_back("interstitial did disappear");
}

void RecordingCustomEventDelegate::interstitialEventDidReceiveTap() {
  reports.emplace_back("interstitial received tap");
}
