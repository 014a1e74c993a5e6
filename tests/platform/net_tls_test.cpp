// https:// endpoints: the server's certificate must chain to a trusted one and name the host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fixtures/socketio/NodeServer.h"
#include "platform/Log.h"
#include "platform/net/MainThreadQueue.h"
#include "platform/net/SocketIoClient.h"

namespace {

using Platform::Net::MainThreadQueue;
using Platform::Net::SocketIoClient;

// Starts a real TLS server with a throwaway certificate and checks which clients get through to
// it. SetUp has openssl write a self-signed certificate and its key into a folder named after the
// process id, then starts the server with both, so each test has its own server. Connects builds a
// new client per call and varies only the host in the address and the extra trusted file, which
// separates a failure of trust from a failure of name.
class SocketIoTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("quill-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    cert_ = (dir_ / "cert.pem").string();
    key_ = (dir_ / "key.pem").string();
    // A self-signed certificate for the name "localhost" only.
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost "
        "-addext subjectAltName=DNS:localhost -keyout '" +
        key_ + "' -out '" + cert_ + "' >/dev/null 2>&1";
    // The command's status is 0 only if openssl succeeded; stopping here keeps the server from
    // starting without its files.
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a certificate";
    ASSERT_TRUE(server_.Start({"--tls-cert", cert_, "--tls-key", key_})) << server_.Error();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Whether a client for `host` connects within a second, trusting `ca` besides the system.
  bool Connects(const std::string& host, const std::string& ca, std::string* transport = nullptr) {
    MainThreadQueue queue;
    Platform::Net::SocketOptions o;
    o.url = server_.Url("https", host);
    o.extraCaFile = ca;
    o.reconnectionDelayMs = 50;
    // Declared after the queue it uses, so it is destroyed before the queue.
    SocketIoClient client(o, queue);
    bool ok = QuillTest::PumpUntil(
        queue, [&] { return client.GetState() == SocketIoClient::State::Connected; }, 1500);
    if (transport) *transport = client.Transport();
    return ok;
  }

  std::filesystem::path dir_;
  std::string cert_, key_;
  QuillTest::NodeServer server_;
};

TEST_F(SocketIoTlsTest, TrustedCertificateForTheHostConnectsAndUpgradesToSecureWebSocket) {
  std::string transport;
  ASSERT_TRUE(Connects("localhost", cert_, &transport));
  EXPECT_EQ(transport, "websocket");
}

TEST_F(SocketIoTlsTest, UntrustedOrMisnamedCertificatesAreRefused) {
  Platform::LogCapture log;
  EXPECT_FALSE(Connects("localhost", "")) << "self-signed and not trusted";
  EXPECT_TRUE(log.Contains("certificate verify failed"));
  log.Clear();
  EXPECT_FALSE(Connects("127.0.0.1", cert_)) << "trusted, but issued for another name";
  EXPECT_TRUE(log.Contains("certificate verify failed"));
  // Both refusals happen during the TLS handshake, so the server never sees a Socket.IO
  // connection.
  EXPECT_EQ(server_.Count("connection"), 0);
}

}  // namespace
