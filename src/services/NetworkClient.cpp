/*
 * Keeps one socket connection to the game server in step with this component's life. The start
 * step creates the client and then registers the event handlers on it, and the destroy step closes
 * it. The server's "connectionRegistered" event is answered with the device identifier, while
 * "tryDaily" only raises a flag on DailyManager. The methods here tolerate a null `manager`, which
 * is how offline mode leaves it.
 */
#include "services/NetworkClient.h"

#include "platform/DeviceIdentifier.h"
#include "platform/Log.h"
#include "platform/net/SocketIoClient.h"
#include "services/DailyManager.h"

using Platform::JsonValue;
using Platform::Net::SocketIoClient;

// Defined here rather than in the header because `manager` is a unique_ptr to a type the header
// only forward-declares; destroying it needs the full SocketIoClient.
NetworkClient::NetworkClient() = default;
NetworkClient::~NetworkClient() = default;

void NetworkClient::OnCreate() { TakeInstance(); }

void NetworkClient::OnStart() {
  if (offline) return;
  // Must come before SetupEvents, which returns without registering anything while `manager` is
  // null.
  OpenConnection();
  SetupEvents();
}

void NetworkClient::OnDestroy() {
  CloseConnection();
  ReleaseInstance();
}

void NetworkClient::OpenConnection() {
  // A deviceId configured beforehand is kept; only an empty one is filled in.
  if (deviceId.empty()) deviceId = Platform::DeviceIdentifier();
  Platform::Net::SocketOptions options;
  options.url = connectionString;
  options.autoConnect = autoConnect;
  options.reconnection = true;
  options.reconnectionDelayMs = 1000;
  options.reconnectionDelayMaxMs = 5000;
  options.randomizationFactor = 0.5;
  options.timeoutMs = 20000;
  options.upgrade = true;
  // Assigning here destroys any earlier client along with the handlers registered on it, so
  // SetupEvents has to follow each call.
  manager = std::make_unique<SocketIoClient>(options);
  manager->Open();
}

void NetworkClient::SetupEvents() {
  if (!manager) return;
  manager->On("connectionRegistered", [this](const JsonValue& args) { OnConnectionRegistered(args); });
  manager->On("tryDaily", [this](const JsonValue& args) { OnTryDaily(args); });
  manager->OnDisconnect([this](const std::string& reason) { OnDisconnect(reason); });
}

void NetworkClient::EmitBaseData() {
  if (!manager) return;
  JsonValue data = JsonValue::Object();
  data.Set("deviceId", deviceId);
  // The array is the event's argument list, so a device "abc" is sent as [{"deviceId":"abc"}].
  manager->Emit("baseData", JsonValue::Array().Append(data));
}

void NetworkClient::EmitDailyUsed() {
  if (manager) manager->Emit("dailyUsed");
}

void NetworkClient::CloseConnection() {
  // The client object is kept after closing, so LiveState then goes by the state it reports.
  if (manager) manager->Close();
}

std::string NetworkClient::LiveState() const {
  if (!manager) return "disconnected";
  switch (manager->GetState()) {
    case SocketIoClient::State::Connected:
      return "connected";
    case SocketIoClient::State::Connecting:
      return "connecting";
    default:
      return "disconnected";
  }
}

void NetworkClient::OnConnectionRegistered(const JsonValue&) {
  Platform::Log::Info("Connection to the server registered. Sending additional info to the node.");
  EmitBaseData();
}

void NetworkClient::OnTryDaily(const JsonValue&) {
  // The invitation is dropped when no DailyManager exists at that moment; nothing is queued.
  if (DailyManager::instance) DailyManager::instance->tryReceiveDaily = true;
}

void NetworkClient::OnDisconnect(const std::string&) { Platform::Log::Info("Disconnected from the node server."); }
