#pragma once
// The live connection to the game server: tells it which device plays, takes its invitations to
// the daily reward, and tells it when a daily reward was claimed. Nothing in play waits on it;
// failures are only logged, and the socket client reconnects by itself.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/StaticInstance.h"

namespace Platform::Net {
class SocketIoClient;
}

class NetworkClient : public Platform::Component, public Platform::StaticInstance<NetworkClient> {
 public:
  std::string connectionString = "http://127.0.0.1:52300/socket.io/";
  bool autoConnect = true;
  // No network at all: the start step opens nothing.
  bool offline = false;
  // The identifier "baseData" carries; the stored device identifier when left empty.
  std::string deviceId;
  std::unique_ptr<Platform::Net::SocketIoClient> manager;

  NetworkClient();
  ~NetworkClient() override;

  void OpenConnection();
  void SetupEvents();
  void EmitBaseData();
  void EmitDailyUsed();
  void CloseConnection();

  // "connected", "connecting" or "disconnected" (offline, closed, or never opened).
  std::string LiveState() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnConnectionRegistered(const Platform::JsonValue& args);
  void OnTryDaily(const Platform::JsonValue& args);
  void OnDisconnect(const std::string& reason);
};
