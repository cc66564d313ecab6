/*
 * Builds a whole HTTP response as one string from the request line; the header fields are not
 * examined. The checks run in the order form, path, method, and the first to fail sets the status,
 * so a POST to an unknown path gets 404, not 405. Good and error answers share makeAnswer() and so
 * carry the same basic headers.
 */
#include "tools/timeserver/TimeResponder.h"

#include <string_view>

#include "tools/timeserver/ServerClock.h"

namespace timeserver {
namespace {

const char* reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 431:
      return "Request Header Fields Too Large";
    default:
      return "Error";
  }
}

HttpAnswer makeAnswer(int status, std::string body) {
  HttpAnswer a;
  a.status = status;
  a.body = std::move(body);
  a.text = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
  a.text += "Content-Type: text/plain; charset=utf-8\r\n";
  // Counts a.body because the parameter has been moved from by now.
  a.text += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
  a.text += "Cache-Control: no-store\r\n";
  if (status == 405) a.text += "Allow: GET\r\n";
  a.text += "Connection: close\r\n\r\n";
  a.text += a.body;
  return a;
}

bool isToken(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < 'A' || c > 'Z') return false;  // methods are upper-case letters
  }
  return true;
}

}  // namespace

bool requestComplete(const std::string& request) {
  // Bare line feeds count too, which matches answerRequest(): it cuts at the line feed and drops a
  // carriage return only if there is one.
  return request.find("\r\n\r\n") != std::string::npos || request.find("\n\n") != std::string::npos;
}

HttpAnswer errorAnswer(int status) { return makeAnswer(status, std::string(reasonPhrase(status)) + "\n"); }

HttpAnswer answerRequest(const std::string& request, Mode mode, const ServerClock& clock) {
  // Request line: METHOD SP TARGET SP HTTP/x.y
  std::string_view line(request);
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto sp1 = line.find(' ');
  const auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos) return errorAnswer(400);
  const std::string_view method = line.substr(0, sp1);
  std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  // Everything after the second space, so "GET /a b HTTP/1.1" gives "b HTTP/1.1" and is answered
  // with 400.
  const std::string_view version = line.substr(sp2 + 1);
  if (!isToken(method) || target.empty() || version.substr(0, 5) != "HTTP/") return errorAnswer(400);

  target = target.substr(0, target.find('?'));  // the game sends no query, but a cache-buster is harmless
  if (target != kTimePath) return errorAnswer(404);
  if (method != "GET") return errorAnswer(405);
  if (mode == Mode::Garbage) return makeAnswer(200, kGarbageBody);
  return makeAnswer(200, clock.nowText());
}

}  // namespace timeserver
