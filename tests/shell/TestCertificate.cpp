#include "TestCertificate.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace {

void Require(bool done, const char* step) {
  if (!done) {
    throw std::runtime_error(std::string("test certificate: ") + step + " failed");
  }
}

void AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  // The subject and issuer are both this certificate, as a self-signed certificate needs.
  X509_EXTENSION* const extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  Require(extension != nullptr, "making an extension");
  const int added = X509_add_ext(certificate, extension, -1);
  // The extension is freed here because X509_add_ext stores its own copy.
  X509_EXTENSION_free(extension);
  Require(added == 1, "adding an extension");
}

std::string Pem(X509* certificate) {
  BIO* const bio = BIO_new(BIO_s_mem());
  Require(bio != nullptr && PEM_write_bio_X509(bio, certificate) == 1, "writing the PEM");
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // The string copies the data out because it lives inside the BIO and is freed with it.
  std::string pem(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return pem;
}

}  // namespace

TestCertificate::TestCertificate() : m_key(EVP_EC_gen("P-256")), m_certificate(X509_new()) {
  Require(m_key && m_certificate, "making the key");
  X509* const certificate = m_certificate.get();
  // Version 2 is zero-based and means X.509 v3, which the extensions below require.
  Require(X509_set_version(certificate, 2) == 1, "setting the version");
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Validity starts an hour in the past and ends a day ahead, which tolerates small clock
  // differences.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  Require(X509_set_pubkey(certificate, m_key.get()) == 1, "setting the key");
  X509_NAME* const name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  Require(X509_set_issuer_name(certificate, name) == 1, "setting the issuer");
  AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1");
  Require(X509_sign(certificate, m_key.get(), EVP_sha256()) > 0, "signing");
  m_pemFile = m_folder.Write("loopback.pem", Pem(certificate));
}
