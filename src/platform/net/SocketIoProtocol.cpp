/*
 * Turns server text into packets and session settings, builds the text that goes back, and works
 * out endpoint addresses and reconnection delays. Incoming text passes through two layers: a
 * polling body is split into Engine.IO packets, and the data of a message packet is then parsed as
 * a Socket.IO packet. The parsers for the endpoint and the open packet also vet the characters
 * that Endpoint::Target later joins, unescaped, into a request target. The functions share no
 * state; a refusal is an empty optional plus a reason.
 */
#include "platform/net/SocketIoProtocol.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/TextUtil.h"

namespace Platform::Net::Protocol {

namespace {

// `T` cannot be deduced from the arguments, so callers name it. The reason is dropped when the
// caller passed no `error`.
template <class T>
std::optional<T> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Printable ASCII without space, quote, angle brackets, backslash and the rest that would need
// escaping in a request target; '%' escapes are passed on as they are.
bool IsTargetChar(char c) {
  // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
  // unsigned they fail the second. Non-ASCII text is refused either way.
  if (c <= ' ' || c >= 0x7f) return false;
  return std::string_view("\"<>\\^`{|}#").find(c) == std::string_view::npos;
}

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '.';
}

}  // namespace

std::optional<EnginePacket> ParseEnginePacket(std::string_view text, std::string* error) {
  if (text.empty()) return Fail<EnginePacket>(error, "empty packet");
  char type = text.front();
  if (type == 'b') return Fail<EnginePacket>(error, "binary packets are not used");
  if (type < '0' || type > '6') return Fail<EnginePacket>(error, "unknown packet type");
  // The range check above makes this cast valid, because the enumerators are the type characters
  // themselves: `42["a"]` becomes Message with the data `2["a"]`.
  return EnginePacket{EngineType(type), std::string(text.substr(1))};
}

std::string EncodeEnginePacket(EngineType type, std::string_view data) {
  std::string out(1, char(type));
  out.append(data);
  return out;
}

// The parts are views into `payload`, which has to outlive them. Even an empty payload gives one
// (empty) part, so callers may use front(). A trailing separator also leaves an empty part, which
// ParseEnginePacket refuses.
std::vector<std::string_view> SplitPayload(std::string_view payload) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = payload.find(kRecordSeparator, start);
    parts.push_back(payload.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::optional<OpenInfo> ParseOpen(std::string_view json, std::string* error) {
  auto parsed = Platform::JsonValue::Parse(json);
  if (!parsed || !parsed->IsObject()) return Fail<OpenInfo>(error, "the open packet is not a JSON object");
  const auto& v = *parsed;
  OpenInfo info;
  info.sid = v["sid"].AsString();
  // The id goes unescaped into the query of later requests, so it may not hold characters that
  // would end or alter its parameter either.
  if (info.sid.empty() || info.sid.size() > 256 || !std::all_of(info.sid.begin(), info.sid.end(), IsTargetChar) ||
      info.sid.find_first_of("&?=%+") != std::string::npos)
    return Fail<OpenInfo>(error, "the open packet has no usable session id");
  for (const auto& u : v["upgrades"].AsArray())
    if (u.IsString()) info.upgrades.push_back(u.AsString());
  constexpr std::int64_t kDay = 86400000;
  // A missing key takes the fallback and counts as success, while a present but unusable value
  // fails the whole packet. The one-day cap keeps the cast to int in range, and also the session's
  // sum of both times: 2 * 86400000 + 1000 is 172801000.
  auto time = [&](const char* key, int fallback, int& out) {
    if (!v.Has(key)) {
      out = fallback;
      return true;
    }
    std::int64_t ms = v[key].AsInt64();
    if (!v[key].IsNumber() || ms <= 0 || ms > kDay) return false;
    out = int(ms);
    return true;
  };
  if (!time("pingInterval", 25000, info.pingIntervalMs) || !time("pingTimeout", 20000, info.pingTimeoutMs))
    return Fail<OpenInfo>(error, "the open packet has unusable ping times");
  if (v.Has("maxPayload")) {
    std::int64_t max = v["maxPayload"].AsInt64();
    if (!v["maxPayload"].IsNumber() || max <= 0)
      return Fail<OpenInfo>(error, "the open packet has an unusable maxPayload");
    info.maxPayload = std::size_t(max);
  }
  return info;
}

// Reads left to right with `i` as the cursor: type, optional namespace, optional id, then JSON.
// For `2/admin,12["news",5]` the comma is at 7, so the namespace is "/admin"; the digits at 8 and
// 9 give id 12, and the rest is the data.
std::optional<SioPacket> ParseSioPacket(std::string_view text, std::string* error) {
  if (text.empty() || !IsDigit(text.front()) || text.front() > '6')
    return Fail<SioPacket>(error, "unknown Socket.IO packet type");
  SioPacket packet;
  packet.type = SioType(text.front() - '0');
  std::size_t i = 1;
  if (packet.type == SioType::BinaryEvent || packet.type == SioType::BinaryAck)
    return Fail<SioPacket>(error, "binary Socket.IO packets are not used");
  if (i < text.size() && text[i] == '/') {
    std::size_t comma = text.find(',', i);
    if (comma == std::string_view::npos) return Fail<SioPacket>(error, "namespace without a comma");
    packet.nsp = std::string(text.substr(i, comma - i));
    i = comma + 1;
  }
  if (i < text.size() && IsDigit(text[i])) {
    std::uint64_t id = 0;
    int digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      // Eighteen digits stay below 10^18, so the sum cannot overflow 64 bits.
      if (++digits > 18) return Fail<SioPacket>(error, "acknowledgement id too long");
      id = id * 10 + std::uint64_t(text[i++] - '0');
    }
    packet.id = id;
  }
  std::string_view body = text.substr(i);
  // Without a body the data stays null, which the checks below accept for a connect packet but not
  // for an event or an acknowledgement.
  if (!body.empty()) {
    std::string reason;
    auto data = Platform::JsonValue::Parse(body, &reason);
    if (!data) return Fail<SioPacket>(error, "bad JSON: " + reason);
    packet.data = *data;
  }
  switch (packet.type) {
    case SioType::Event:
      if (!packet.data.IsArray() || !packet.data[0].IsString() || packet.data[0].AsString().empty())
        return Fail<SioPacket>(error, "an event without a name");
      break;
    case SioType::Connect:
    case SioType::ConnectError:
      if (!packet.data.IsNull() && !packet.data.IsObject())
        return Fail<SioPacket>(error, "connect data is not an object");
      break;
    case SioType::Ack:
      if (!packet.id || !packet.data.IsArray()) return Fail<SioPacket>(error, "an acknowledgement without id or array");
      break;
    default:
      break;
  }
  return packet;
}

// An array in `args` is spread into the packet: "chat" with ["hi", 1] sends the array "chat",
// "hi", 1. To send an array as one argument, wrap it in another array.
std::string EncodeEvent(std::string_view name, const Platform::JsonValue& args) {
  Platform::JsonValue array = Platform::JsonValue::Array();
  array.Append(Platform::JsonValue(name));
  if (args.IsArray()) {
    for (const auto& a : args.AsArray()) array.Append(a);
  } else if (!args.IsNull()) {
    array.Append(args);
  }
  return "2" + array.Dump();
}

int ReconnectDelayMs(int attempt, double random01, int baseMs, int maxMs, double randomization) {
  // `attempt` counts from 0, which waits about `baseMs`. The clamp keeps the power finite for a
  // client that has been retrying for a long time.
  double ms = double(baseMs) * std::pow(2.0, std::clamp(attempt, 0, 30));
  if (randomization > 0) {
    // With base 1000, randomization 0.5 and attempt 2, `ms` is 4000. A draw of 0.25 deviates by
    // 500, and its first decimal 2 is even, giving 3500; a draw of 0.75 deviates by 1500, and 7 is
    // odd, giving 5500.
    double r = std::clamp(random01, 0.0, 0.999999);
    double deviation = std::floor(r * randomization * ms);
    // The low bit of a second draw from the same number decides the direction.
    ms = (int(std::floor(r * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
  }
  // The cap comes after the spread, so the 5500 above becomes 5000 when `maxMs` is 5000. It also
  // bounds the double before the cast to int.
  return int(std::clamp(ms, 0.0, double(maxMs)));
}

std::string Endpoint::HostHeader() const {
  std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  // Comparing text is enough because ParseEndpoint rewrites the port in plain decimal, turning
  // "0443" into "443".
  bool defaultPort = (tls && port == "443") || (!tls && port == "80");
  return defaultPort ? h : h + ":" + port;
}

// Nothing is escaped here: ParseEndpoint has checked the path and query, and ParseOpen the session
// id. An empty `sid` leaves its parameter out, as the first request needs.
std::string Endpoint::Target(std::string_view transport, std::string_view sid) const {
  std::string t = path + "?EIO=4&transport=" + std::string(transport);
  if (!sid.empty()) t += "&sid=" + std::string(sid);
  if (!query.empty()) t += "&" + query;
  return t;
}

// Splits the address into authority and tail, then checks each. After a `wss` scheme,
// "host:8443/live?room=1" gives TLS, host "host", port "8443", path "/live/" and query "room=1".
std::optional<Endpoint> ParseEndpoint(std::string_view url, std::string* error) {
  Endpoint e;
  std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return Fail<Endpoint>(error, "no scheme (http://, https://, ws:// or wss://)");
  std::string scheme = ToLower(url.substr(0, colon));
  if (scheme == "https" || scheme == "wss")
    e.tls = true;
  else if (scheme != "http" && scheme != "ws")
    return Fail<Endpoint>(error, "unsupported scheme " + scheme);
  std::string_view rest = url.substr(colon + 3);
  std::size_t slash = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, slash);
  std::string_view tail = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  if (authority.find('@') != std::string_view::npos) return Fail<Endpoint>(error, "user information is not allowed");
  std::string_view portText;
  bool hasPort = false;
  if (!authority.empty() && authority.front() == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return Fail<Endpoint>(error, "unclosed IPv6 address");
    // The brackets are left out: in "[::1]" the closing one is at 4, so 3 characters are taken
    // from index 1. HostHeader puts them back.
    e.host = std::string(authority.substr(1, close - 1));
    if (e.host.empty() || !std::all_of(e.host.begin(), e.host.end(),
                                       [](char c) { return std::isxdigit((unsigned char)c) || c == ':' || c == '.'; }))
      return Fail<Endpoint>(error, "bad IPv6 address");
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return Fail<Endpoint>(error, "junk after the IPv6 address");
      hasPort = true;
      portText = after.substr(1);
    }
  } else {
    // An IPv6 address without brackets is refused below: "::1" leaves an empty host, and "fe80::1"
    // leaves the port text ":1".
    std::size_t p = authority.find(':');
    e.host = std::string(authority.substr(0, p));
    if (p != std::string_view::npos) {
      hasPort = true;
      portText = authority.substr(p + 1);
    }
    if (e.host.empty() || e.host.size() > 253 || !std::all_of(e.host.begin(), e.host.end(), IsHostChar))
      return Fail<Endpoint>(error, "bad host name");
  }
  if (hasPort) {
    // A colon with nothing after it is an error, not the default port. Five digits at most keep
    // std::stoi from throwing on overflow.
    if (portText.empty() || portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), IsDigit))
      return Fail<Endpoint>(error, "bad port");
    int port = std::stoi(std::string(portText));
    if (port < 1 || port > 65535) return Fail<Endpoint>(error, "port out of range");
    e.port = std::to_string(port);
  } else {
    e.port = e.tls ? "443" : "80";
  }
  if (tail.find('#') != std::string_view::npos) return Fail<Endpoint>(error, "fragments are not allowed");
  std::size_t q = tail.find('?');
  std::string_view path = tail.substr(0, q);
  if (q != std::string_view::npos) e.query = std::string(tail.substr(q + 1));
  if (!std::all_of(path.begin(), path.end(), IsTargetChar) ||
      !std::all_of(e.query.begin(), e.query.end(), IsTargetChar))
    return Fail<Endpoint>(error, "characters in the path or query that need escaping");
  // A missing path and a bare "/" both mean the default, so a server cannot be addressed at its
  // root path.
  e.path = path.empty() || path == "/" ? "/socket.io/" : std::string(path);
  if (e.path.back() != '/') e.path += '/';
  return e;
}

}  // namespace Platform::Net::Protocol
