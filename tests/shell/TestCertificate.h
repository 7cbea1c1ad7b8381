#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

#include "platform/TemporaryFolder.h"

// A key and a self-signed certificate for 127.0.0.1, made afresh for a test, and the
// certificate's PEM file, which the test's client trusts. Nothing else trusts it.
class TestCertificate {
 public:
  TestCertificate();

  X509* Certificate() const { return m_certificate.get(); }
  EVP_PKEY* Key() const { return m_key.get(); }
  const std::string& PemFile() const { return m_pemFile; }

 private:
  struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };
  struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
  };

  std::unique_ptr<EVP_PKEY, KeyFree> m_key;
  std::unique_ptr<X509, CertificateFree> m_certificate;
  TemporaryFolder m_folder;
  std::string m_pemFile;
};
