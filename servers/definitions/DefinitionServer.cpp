#include "DefinitionServer.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "AnswerCache.h"
#include "RequestCheck.h"
#include "definitions/EntryJson.h"
#include "definitions/WordCheck.h"

namespace DefinitionService {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

// When the request being handled on this worker arrived, for the log line. A request refused
// before routing (one that stopped arriving part-way) has none: it is logged without a time.
thread_local std::optional<std::chrono::steady_clock::time_point> requestStart;

// Request text as it goes into the log: printable ASCII only, so no request can forge lines.
std::string Printable(const std::string& text, std::size_t limit = 80) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) out += char(c);
    else out += '?';
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace

void ApplyLimits(httplib::Server& server, const Limits& limits) {
  std::size_t workers = limits.workers ? limits.workers : 1;
  server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  server.set_read_timeout(limits.readTimeoutMs / 1000, limits.readTimeoutMs % 1000 * 1000);
  server.set_write_timeout(limits.writeTimeoutSeconds, 0);
  server.set_keep_alive_timeout(limits.keepAliveSeconds);
  server.set_keep_alive_max_count(limits.keepAliveRequests);
  server.set_payload_max_length(limits.maxBodyBytes);
  // Answers are small and go out in more than one write: without this, each waits for the
  // client's delayed acknowledgement (some 40 ms).
  server.set_tcp_nodelay(true);
}

void Configure(httplib::Server& server, const Definitions::DefinitionIndex& index, const Limits& limits) {
  ApplyLimits(server, limits);
  server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    requestStart = std::chrono::steady_clock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  auto answers = std::make_shared<AnswerCache>(limits.answerCacheBytes);
  server.Get("/", [&index, answers](const httplib::Request& request, httplib::Response& response) {
    auto word = CheckedWord(request.params);
    if (!word) {
      response.status = 400;
      response.set_content("[]", kJson);
      return;
    }
    const std::string key = Definitions::AsciiLower(*word);
    response.status = 200;
    if (answers->Find(key, response.body)) {
      response.set_header("Content-Type", kJson);
      return;
    }
    auto entries = index.Lookup(key);
    if (entries.empty()) response.status = 404;
    response.set_content(Definitions::EntriesJson(entries), kJson);
    if (!entries.empty()) answers->Add(key, response.body);
  });
  server.Get("/healthz", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("ok", "text/plain");
  });
  server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    char time[32] = "-";
    if (requestStart)
      std::snprintf(time, sizeof time, "%.3fms",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *requestStart).count());
    requestStart.reset();
    std::string word = request.has_param("define") ? request.get_param_value("define") : "-";
    std::printf("[definitions] %s %s define=%s status=%d bytes=%zu time=%s from=%s\n",
                Printable(request.method, 16).c_str(), Printable(request.path).c_str(), Printable(word).c_str(),
                response.status, response.body.size(), time, Printable(request.remote_addr, 64).c_str());
  });
}

}  // namespace DefinitionService
