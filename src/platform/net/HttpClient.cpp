/*
 * Sends a request on the calling thread and supplies the small helpers around it: header
 * replacement, percent-encoding and reason phrases. SendBlocking builds an HttpTransfer, lets curl
 * drive it to the end and has Finish turn curl's code into the response. Finish in turn uses
 * StandardReason when the status line carried no phrase.
 */
#include "platform/net/HttpClient.h"

#include "platform/TextUtil.h"
#include "platform/net/HttpTransfer.h"

namespace Platform::Net {

bool HeaderNamesMatch(const std::string& a, const std::string& b) { return EqualsIgnoreCase(a, b); }

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
  for (auto& header : headers)
    if (HeaderNamesMatch(header.first, name)) {
      header = {name, value};
      return;
    }
  headers.emplace_back(name, value);
}

HttpResponse SendBlocking(const HttpRequest& request) {
  HttpTransfer transfer(request);
  // Without a handle there is nothing to perform, so the error kept from the set-up becomes the
  // answer.
  if (!transfer.Handle()) return transfer.SetupFailure();
  return transfer.Finish(curl_easy_perform(transfer.Handle()));
}

std::string UrlEscape(std::string_view text) {
  EnsureCurlReady();
  // curl takes a length of zero to mean "measure with strlen", and a view need not end in a null
  // character.
  if (text.empty()) return {};
  // curl escapes everything but RFC 3986's unreserved characters, with upper-case hex digits.
  char* escaped = curl_easy_escape(nullptr, text.data(), int(text.size()));
  if (!escaped) return {};
  std::string out(escaped);
  // curl allocated this string, so curl_free has to release it.
  curl_free(escaped);
  return out;
}

std::string StandardReason(long status) {
  switch (status) {
    case 100:
      return "Continue";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

}  // namespace Platform::Net
