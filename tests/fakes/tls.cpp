#include "fakes/tls.hpp"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace plinthora::fakes {
namespace {

// Adapts an OpenSSL free function into a stateless unique_ptr deleter type.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void add_extension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    check(ext != nullptr, "extension");
    check(X509_add_ext(cert, ext.get(), -1) == 1, "add extension");
}

std::string to_pem(const std::function<int(BIO*)>& write) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    // A memory BIO collects the output. Its data is not null-terminated, so the copy uses the
    // returned size.
    check(bio != nullptr && write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

X509* read_certificate(const std::string& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
}

EVP_PKEY* read_key(const std::string& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
}

}  // namespace

TlsIdentity make_tls_identity() {
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    CertPtr cert(X509_new());
    check(cert != nullptr, "certificate");
    // The value 2 means X.509 v3, which extensions require.
    check(X509_set_version(cert.get(), 2) == 1, "version");
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof(serial)) == 1, "serial");
    // Clearing the top bit keeps the 16-byte serial positive when read as a signed integer.
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof(serial), nullptr);
    check(bn != nullptr && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())) != nullptr,
          "serial number");
    BN_free(bn);
    // Valid from an hour ago until a day ahead, which tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    check(X509_set_issuer_name(cert.get(), name) == 1, "issuer");
    check(X509_set_pubkey(cert.get(), key.get()) == 1, "public key");
    // CA:TRUE with keyCertSign lets a client load this one certificate as its trust anchor while
    // also accepting it as the server's own.
    add_extension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    add_extension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    add_extension(cert.get(), NID_ext_key_usage, "serverAuth");
    add_extension(cert.get(), NID_subject_key_identifier, "hash");
    add_extension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

    TlsIdentity identity;
    identity.certificate_pem =
        to_pem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); });
    identity.private_key_pem = to_pem([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return identity;
}

const TlsIdentity& test_tls_identity() {
    // Generated once on first use, so every server and every written file share the same identity.
    static const TlsIdentity identity = make_tls_identity();
    return identity;
}

std::unique_ptr<httplib::SSLServer> make_tls_server(const TlsIdentity& identity) {
    CertPtr cert(read_certificate(identity.certificate_pem));
    KeyPtr key(read_key(identity.private_key_pem));
    check(cert != nullptr && key != nullptr, "read identity");
    // The server takes its own references to both.
    auto server = std::make_unique<httplib::SSLServer>(cert.get(), key.get());
    check(server->is_valid(), "TLS server");
    return server;
}

std::filesystem::path write_certificate_file(const std::filesystem::path& folder,
                                             const TlsIdentity& identity) {
    const std::filesystem::path path = folder / "test-ca.pem";
    // Binary mode writes the PEM bytes unchanged, and trunc replaces an older file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << identity.certificate_pem;
    check(static_cast<bool>(out), "write certificate");
    return path;
}

ServerThread::ServerThread(httplib::Server& server, std::uint16_t port) : server_(server) {
    // SO_REUSEADDR lets a restarted server bind the same port while old connections still linger.
    server_.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    int bound = 0;
    // Port 0 asks for a free port. bind_to_port returns only success, so the requested port is
    // recorded.
    if (port == 0) {
        bound = server_.bind_to_any_port("127.0.0.1");
    } else if (server_.bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound <= 0) throw std::runtime_error("fake server: cannot bind 127.0.0.1");
    port_ = static_cast<std::uint16_t>(bound);
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        // Lets the constructor stop waiting if listening fails before the server ever runs.
        ended_ = true;
    });
    while (!server_.is_running() && !ended_) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

ServerThread::~ServerThread() {
    // stop makes listen_after_bind return, which lets the join finish.
    server_.stop();
    thread_.join();
}

}  // namespace plinthora::fakes
