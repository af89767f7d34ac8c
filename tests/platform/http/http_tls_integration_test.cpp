/*
 * Runs perform over TLS against a local server built by make_tls_server and served by a
 * ServerThread, checking certificate trust. SetUp adds the route and starts the thread, TearDown
 * stops it, and get builds an https URL for a given host on the thread's port. By default the
 * server's certificate is refused. Naming its authority in ca_bundle_path, or setting
 * accept_any_certificate, lets the call through.
 */
#include "fakes/tls.hpp"
#include "platform/http/http.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace plinthora::platform::http {
namespace {

struct HttpTls : ::testing::Test {
    std::unique_ptr<httplib::SSLServer> server = fakes::make_tls_server();
    std::unique_ptr<fakes::ServerThread> thread;
    testing::TempFolder folder;

    void SetUp() override {
        server->Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secure", "text/plain");
        });
        // The route is registered before the thread starts serving.
        thread = std::make_unique<fakes::ServerThread>(*server);
    }
    // Stops serving in TearDown, ahead of the destruction of the fixture's members and the server.
    void TearDown() override { thread.reset(); }

    Request get(std::string host) const {
        Request request;
        // The host is the caller's choice, so one server can be reached both by IP and by name.
        request.url = "https://" + host + ":" + std::to_string(thread->port()) + "/ok";
        request.timeout = std::chrono::seconds(5);
        return request;
    }
};

TEST_F(HttpTls, UntrustedCertificateIsRefused) {
    EXPECT_FALSE(perform(get("127.0.0.1")).ok());

    // A certificate for the same names from another authority is no better.
    const fakes::TlsIdentity stranger = fakes::make_tls_identity();
    testing::TempFolder other;
    Request request = get("127.0.0.1");
    // The bundle holds a valid certificate, but not one the server's certificate leads back to.
    request.ca_bundle_path = fakes::write_certificate_file(other.path(), stranger).string();
    EXPECT_FALSE(perform(request).ok());
}

TEST_F(HttpTls, TrustedAuthorityIsAccepted) {
    // Called without an identity, the written file is the authority that makes the server's
    // certificate pass below.
    const auto ca = fakes::write_certificate_file(folder.path()).string();
    // Both the IP and the name must be accepted, so the certificate must cover each of them.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        Request request = get(host);
        request.ca_bundle_path = ca;
        const Outcome outcome = perform(request);
        ASSERT_TRUE(outcome.ok()) << host << ": " << outcome.error().message;
        EXPECT_EQ(outcome->status, 200);
        EXPECT_EQ(outcome->body, "secure");
    }
}

TEST_F(HttpTls, AcceptAnyCertificateSkipsTheCheck) {
    Request request = get("127.0.0.1");
    request.accept_any_certificate = true;
    const Outcome outcome = perform(request);
    ASSERT_TRUE(outcome.ok()) << outcome.error().message;
    EXPECT_EQ(outcome->body, "secure");
}

TEST_F(HttpTls, PlainHttpToATlsPortFails) {
    Request request = get("127.0.0.1");
    // Replaces the scheme https with http, keeping host, port and path.
    request.url.replace(0, 5, "http");
    request.timeout = std::chrono::seconds(2);
    const Outcome outcome = perform(request);
    // A TLS server may answer plain HTTP with an error reply rather than closing the connection,
    // so either a failed call or a status of 400 or more passes.
    EXPECT_TRUE(!outcome.ok() || outcome->status >= 400);
}

}  // namespace
}  // namespace plinthora::platform::http
