/*
 * Turns a run into a line-based text recording and back, and makes digests of the data folder. For
 * writing, Open comes first, events pile up until EndFrame puts them on that frame's line, and
 * Finish closes the file with the frame count and checksum. ReadReplay rebuilds the same running
 * hash and accepts a file only when header, frames, result and end line agree. Both sides share
 * the hash and hex helpers, so a change there makes older recordings unreadable.
 */
#include "app/Replay.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/FrameTimes.h"

namespace app {

namespace fs = std::filesystem;
using engine::Json;
using engine::PointerEvent;
using engine::PointerEventKind;

namespace {

constexpr const char* kFormat = "throne-archer-replay";
constexpr unsigned long long kFnvStart = 1469598103934665603ull;

// Takes the hash so far and returns the new one, so hashing text piece by piece gives the same
// value as hashing it joined.
unsigned long long Fnv(unsigned long long h, const std::string& bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Zero-padded to 16 digits plus the terminator: 255 gives 00000000000000ff. The fixed width lets
// checksums be compared as text.
std::string Hex(unsigned long long v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", v);
  return buf;
}

// The shortest text that reads back as the same float.
std::string Exact(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

// The whole token must be used up: 1.5 passes, while 1.5x stops at the x and fails.
bool ReadFloat(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

char KindLetter(PointerEventKind k) {
  return k == PointerEventKind::Down ? 'd' : k == PointerEventKind::Up ? 'u' : 'm';
}

// "f 0.5 P d 10 20" gives 0.5 seconds, a pause request and one press at (10, 20). On false the
// frame may be half filled, so the caller must drop it.
bool ParseFrame(const std::string& line, ReplayFrame& frame) {
  std::istringstream in(line);
  std::string tag, token;
  // Written as !(>= 0) rather than < 0 so that NaN, which from_chars accepts, is refused too.
  if (!(in >> tag >> token) || tag != "f" || !ReadFloat(token, frame.seconds) || !(frame.seconds >= 0)) return false;
  while (in >> token) {
    if (token == "p" || token == "P" || token == "b") {
      (token == "p" ? frame.paused : token == "P" ? frame.pauseRequest : frame.backKey) = true;
      continue;
    }
    if (token.size() != 1 || (token[0] != 'd' && token[0] != 'm' && token[0] != 'u')) return false;
    std::string xs, ys;
    PointerEvent e{token[0] == 'd' ? PointerEventKind::Down : token[0] == 'u' ? PointerEventKind::Up
                                                                              : PointerEventKind::Move,
                   {}};
    if (!(in >> xs >> ys) || !ReadFloat(xs, e.position.x) || !ReadFloat(ys, e.position.y)) return false;
    frame.events.push_back(e);
  }
  return true;
}

// at() throws on a missing key and get() on a wrong type; fields read before the throw stay
// changed in h.
bool ReadHeader(const Json& j, ReplayHeader& h) {
  try {
    h.seed = j.at("seed").get<unsigned long long>();
    h.scene = j.at("scene").get<std::string>();
    h.width = j.at("window").at(0).get<int>();
    h.height = j.at("window").at(1).get<int>();
    h.dataDigest = j.at("data").get<std::string>();
    h.arguments = j.at("arguments").get<std::vector<std::string>>();
    h.save = j.at("save").get<std::map<std::string, std::string>>();
  } catch (const Json::exception&) {
    return false;
  }
  return h.width > 0 && h.height > 0;
}

}  // namespace

// ---- writing ----------------------------------------------------------------------------------

ReplayWriter::~ReplayWriter() {
  // The file is still open here only if Finish did not close it; without an end line, ReadReplay
  // refuses it.
  if (file_) std::fclose(file_);
}

void ReplayWriter::Write(const std::string& text) {
  checksum_ = Fnv(checksum_, text);
  // A failure is only noted, and stays noted, so the run goes on and Finish reports it.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

bool ReplayWriter::Open(const std::string& path, const ReplayHeader& h, std::string& error) {
  // Binary mode keeps each newline one byte on disk, as the checksum counted it; an existing file
  // is emptied.
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = path + ": cannot be written";
    return false;
  }
  checksum_ = kFnvStart;
  Json j = Json::object();
  j["format"] = kFormat;
  j["version"] = kReplayVersion;
  j["seed"] = h.seed;
  j["scene"] = h.scene;
  j["window"] = {h.width, h.height};
  j["data"] = h.dataDigest;
  j["arguments"] = h.arguments;
  j["save"] = h.save;
  // dump() escapes newlines inside strings, so even multi-line save files stay on this one header
  // line.
  Write(j.dump() + "\n");
  return !failed_;
}

void ReplayWriter::EndFrame(float seconds, const ReplayFrame& lifecycle) {
  if (!file_) return;
  std::string line = "f " + Exact(seconds);
  if (lifecycle.paused) line += " p";
  if (lifecycle.pauseRequest) line += " P";
  if (lifecycle.backKey) line += " b";
  for (const PointerEvent& e : pending_) {
    line += ' ';
    line += KindLetter(e.kind);
    line += ' ' + Exact(e.position.x) + ' ' + Exact(e.position.y);
  }
  pending_.clear();
  Write(line + "\n");
  ++frames_;
}

bool ReplayWriter::Finish(const Json& result, std::string& error) {
  if (!file_) return false;
  Write("result " + result.dump() + "\n");
  std::string end = "end " + std::to_string(frames_) + " " + Hex(checksum_) + "\n";
  // Goes past Write because the checksum cannot cover the line that states it.
  if (std::fwrite(end.data(), 1, end.size(), file_) != end.size()) failed_ = true;
  // fclose flushes buffered bytes, so a write error may first show here. Clearing the pointer
  // afterwards keeps the destructor from closing twice.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) error = "the recording could not be written completely";
  return !failed_;
}

// ---- reading ----------------------------------------------------------------------------------

bool ReadReplay(const std::string& path, ReplayHeader& header, std::vector<ReplayFrame>& frames, Json& result,
                std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  auto damaged = [&](const std::string& why) {
    error = path + ": a damaged replay (" + why + ")";
    return false;
  };
  std::string line;
  unsigned long long checksum = kFnvStart;
  int lineNo = 0;
  if (!std::getline(in, line)) return damaged("empty");
  ++lineNo;
  // getline drops the newline, so it is put back to hash what the writer hashed.
  checksum = Fnv(checksum, line + "\n");
  Json j = Json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object() || j.value("format", "") != kFormat)
    return damaged("line 1 is not a replay header");
  if (!j.contains("version") || !j["version"].is_number_integer()) return damaged("line 1 has no format version");
  header.version = j["version"].get<int>();
  // Checked before the other fields, so a file of another version is reported as that and not as
  // damaged.
  if (header.version != kReplayVersion) {
    error = path + ": a replay of format version " + std::to_string(header.version) + "; this build plays version " +
            std::to_string(kReplayVersion);
    return false;
  }
  if (!ReadHeader(j, header)) return damaged("line 1 lacks a field or has one of the wrong type");

  frames.clear();
  bool haveResult = false;
  while (std::getline(in, line)) {
    ++lineNo;
    // Tested before the hash is updated, since the checksum stops short of this line.
    if (line.rfind("end ", 0) == 0) {
      std::istringstream end(line.substr(4));
      long long count = -1;
      std::string sum, extra;
      if (!(end >> count >> sum) || (end >> extra)) return damaged("line " + std::to_string(lineNo) + " is a bad end line");
      if (in.peek() != std::char_traits<char>::eof()) return damaged("text after the end line");
      if (count != static_cast<long long>(frames.size()))
        return damaged("it says " + std::to_string(count) + " frames and holds " + std::to_string(frames.size()));
      if (sum != Hex(checksum)) return damaged("the checksum does not match");
      if (!haveResult) return damaged("no result line");
      return true;
    }
    checksum = Fnv(checksum, line + "\n");
    if (haveResult) return damaged("line " + std::to_string(lineNo) + " follows the result line");
    if (line.rfind("result ", 0) == 0) {
      result = Json::parse(line.substr(7), nullptr, false);
      if (result.is_discarded() || !result.is_object()) return damaged("line " + std::to_string(lineNo) + " is a bad result");
      haveResult = true;
      continue;
    }
    ReplayFrame frame;
    if (!ParseFrame(line, frame)) return damaged("line " + std::to_string(lineNo) + " is not a frame");
    frames.push_back(std::move(frame));
  }
  // Success is returned only from the end line above, so running out of lines is a failure even if
  // every frame was read.
  return damaged("no end line: the recording was cut short");
}

// ---- what a run depends on --------------------------------------------------------------------

std::string DataDigest(const std::string& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory order is unspecified; sorting keeps the digest from depending on it.
  std::sort(files.begin(), files.end());
  unsigned long long h = kFnvStart;
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The path is relative to root with forward slashes, so moving the folder keeps the digest.
    // The zero bytes keep name "ab" with content "c" apart from name "a" with content "bc".
    h = Fnv(h, fs::relative(f, root, ec).generic_string() + '\0');
    h = Fnv(h, bytes.str() + '\0');
  }
  return Hex(h);
}

// Looks at the top level only, so keys are bare file names, the form WriteSaveFiles asks for. A
// missing folder gives an empty map.
std::map<std::string, std::string> ReadSaveFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[it->path().filename().string()] = bytes.str();
  }
  return files;
}

// Stops at the first bad name or failed write; files written before it stay.
bool WriteSaveFiles(const std::string& dir, const std::map<std::string, std::string>& files, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (const auto& [name, content] : files) {
    // Names come from the file: only plain names, never a path out of the folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
        name == "..") {
      error = "the replay names a save file '" + name + "', which is not a plain file name";
      return false;
    }
    std::ofstream out(fs::path(dir) / name, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
      error = (fs::path(dir) / name).string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

// RunGame compares reports only after this filter: a key such as autoplayShots is in a bot run's
// report but need not be in its replay's.
Json GameResult(const Json& report) {
  Json out = Json::object();
  for (auto& [key, value] : report.items())
    if (key.rfind("autoplay", 0) != 0 && !FrameTimes::IsFigure(key)) out[key] = value;
  return out;
}

}  // namespace app
