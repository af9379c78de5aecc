#pragma once
// Reads an object back from JSON text through its from_json. An empty text or file name gives nothing,
// a missing file reads as empty; malformed text or a value of the wrong shape is logged and gives nothing.
#include "platform/io/FileBytes.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

class SimpleJsonReader {
public:
    template <class T>
    static std::optional<T> ReadFromString(std::string_view text) {
        if (text.empty()) return std::nullopt;
        std::string error;
        std::optional<platform::Json> json = platform::JsonParser::Parse(text, &error);
        if (!json) {
            platform::Log::Error(error);
            return std::nullopt;
        }
        try {
            return json->get<T>();
        } catch (const std::exception& e) {
            platform::Log::Error("{}\nreading {}", e.what(), typeid(T).name());
            return std::nullopt;
        }
    }

    /// Leaves data as it was when nothing could be read.
    template <class T>
    static bool ReadFromString(T& data, std::string_view text) {
        std::optional<T> value = ReadFromString<T>(text);
        if (value) data = std::move(*value);
        return value.has_value();
    }

    template <class T>
    static std::optional<T> ReadFromFile(const std::string& fileName) {
        std::error_code error;
        if (fileName.empty() || !std::filesystem::exists(fileName, error)) return std::nullopt;
        std::optional<std::vector<std::uint8_t>> bytes = platform::FileBytes::ReadAll(fileName);
        if (!bytes) {
            platform::Log::Error("Cannot read " + fileName);
            return std::nullopt;
        }
        return ReadFromString<T>(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }

    template <class T>
    static bool ReadFromFile(T& data, const std::string& fileName) {
        std::optional<T> value = ReadFromFile<T>(fileName);
        if (value) data = std::move(*value);
        return value.has_value();
    }
};
