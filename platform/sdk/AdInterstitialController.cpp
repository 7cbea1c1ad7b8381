/*
 * Passes one interstitial's load and show requests to the ad-mediation package in use, and turns
 * the package's answers into the ready flag and calls on the delegate.
 */
#include "platform/sdk/AdInterstitialController.h"

#include "platform/sdk/AdMediationPackage.h"

void AdInterstitialController::loadAd() {
  InUse<AdMediationPackage>().loadInterstitial(*this);
}

void AdInterstitialController::showFrom(AdPresentingController& controller) {
  if (!m_ready) {
    return;
  }
  // Cleared before the package is asked, so a second showFrom does nothing until another load
  // delivers.
  m_ready = false;
  InUse<AdMediationPackage>().showInterstitial(*this, controller);
}

void AdInterstitialController::deliverLoaded() {
  // Set before the delegate hears, so the delegate may call showFrom from interstitialDidLoad.
  m_ready = true;
  if (m_delegate != nullptr) {
    m_delegate->interstitialDidLoad(*this);
  }
}

void AdInterstitialController::deliverFailed() {
  m_ready = false;
  if (m_delegate != nullptr) {
    m_delegate->interstitialDidFail(*this);
  }
}

void AdInterstitialController::deliverWillAppear() {
  if (m_delegate != nullptr) {
    m_delegate->interstitialWillAppear(*this);
  }
}

void AdInterstitialController::deliverWillDisappear() {
  if (m_delegate != nullptr) {
    m_delegate->interstitialWillDisappear(*this);
  }
}

void AdInterstitialController::deliverDidDisappear() {
  if (m_delegate != nullptr) {
    m_delegate->interstitialDidDisappear(*this);
  }
}
