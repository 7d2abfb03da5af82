#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/error.h"

// Reading the fields of a workspace file's objects, with the first fault named by calculation and key.
namespace pnj {

using TJson = nlohmann::ordered_json;

// A field that older files lack is Optional: the target keeps its value when it is missing.
enum class TPresence { Required, Optional };

// A text from the file as a message quotes it: at most 64 bytes, cut between characters, "…" after a cut.
inline std::string Quoted(const std::string& text) {
  constexpr std::size_t kMostBytes = 64;
  if (text.size() <= kMostBytes) return text;
  std::size_t end = kMostBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "…";
}

// Reads the fields of one object of a document; the first error found is kept and ends the reading.
class TFieldReader {
 public:
  TFieldReader(const TJson& object, std::string prefix, int entry, TError& error)
      : object_(object), prefix_(std::move(prefix)), entry_(entry), error_(error) {}

  bool Failed() const { return failed_; }

  void Text(const char* key, std::string& target, TPresence presence = TPresence::Required) {
    const TJson* value = Find(key, presence);
    if (value == nullptr) return;
    if (!value->is_string()) return Fail(TErrorCode::WorkspaceFieldType, key, "string");
    target = value->get<std::string>();
  }

  void Number(const char* key, double& target, TPresence presence = TPresence::Required) {
    const TJson* value = Find(key, presence);
    if (value == nullptr) return;
    if (!value->is_number()) return Fail(TErrorCode::WorkspaceFieldType, key, "number");
    target = value->get<double>();
  }

  template <class TEnum, std::size_t N>
  void Choice(const char* key, TEnum& target, const std::array<std::pair<TEnum, const char*>, N>& names,
              TPresence presence = TPresence::Required) {
    const TJson* value = Find(key, presence);
    if (value == nullptr) return;
    if (!value->is_string()) return Fail(TErrorCode::WorkspaceFieldType, key, "string");
    const std::string& text = value->get_ref<const std::string&>();
    for (const auto& [choice, name] : names) {
      if (text == name) {
        target = choice;
        return;
      }
    }
    Fail(TErrorCode::WorkspaceFieldValue, key, Quoted(text));
  }

  // The object under key, or nothing (and an error) when there is none.
  const TJson* Object(const char* key) {
    const TJson* value = Find(key, TPresence::Required);
    if (value != nullptr && !value->is_object()) {
      Fail(TErrorCode::WorkspaceFieldType, key, "object");
      return nullptr;
    }
    return value;
  }

  void Fail(TErrorCode code, const std::string& key, std::string text = {}) {
    if (failed_) return;
    failed_ = true;
    error_.code = code;
    error_.entry = entry_;
    error_.field = prefix_ + key;
    error_.text = std::move(text);
  }

 private:
  const TJson* Find(const char* key, TPresence presence) {
    if (failed_) return nullptr;
    const auto it = object_.find(key);
    if (it == object_.end()) {
      if (presence == TPresence::Required) Fail(TErrorCode::WorkspaceFieldMissing, key);
      return nullptr;
    }
    return &*it;
  }

  const TJson& object_;
  std::string prefix_;
  int entry_;
  TError& error_;
  bool failed_ = false;
};

}  // namespace pnj
