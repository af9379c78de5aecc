#pragma once
// Stores an object as a binary object file through its to_json/from_json, tagged with its C++ type so a
// file of another type reads as nothing. Failures are logged and reported as false or nothing.
#include "base/files/FileHelper.h"
#include "platform/io/BinaryObject.h"
#include "platform/io/FileBytes.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

class SimpleBinarySerializer {
public:
    template <class T>
    static bool SerializeToBytes(const T& obj, std::vector<std::uint8_t>& bytes) {
        platform::BinaryObject object{TypeNameOf<T>(), {}};
        try {
            object.Value = obj;  // the caller's to_json may throw
        } catch (const std::exception& e) {
            platform::Log::Error(e.what());
            return false;
        }
        bytes = object.Encode();
        return true;
    }

    template <class T>
    static bool WriteToFileByte(const T& obj, const std::string& fileName) {
        std::vector<std::uint8_t> bytes;
        return SerializeToBytes(obj, bytes) && FileHelper::WriteBytesToFile(fileName, bytes);
    }

    /// Nothing for damaged bytes or an object of another type; logged only when logError.
    template <class T>
    static std::optional<T> FromBytes(std::span<const std::uint8_t> bytes, bool logError) {
        std::string error;
        std::optional<platform::BinaryObject> object = platform::BinaryObject::Decode(bytes, &error);
        if (object && object->TypeName != TypeNameOf<T>()) {
            error = "the stored object is a " + object->TypeName + ", not a " + TypeNameOf<T>();
            object.reset();
        }
        if (object) {
            try {
                return object->Value.template get<T>();
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        if (logError) platform::Log::Error("{}\nreading {}", error, TypeNameOf<T>());
        return std::nullopt;
    }

    template <class T>
    static std::optional<T> ReadFromFileByte(const std::string& fileName, bool logError) {
        std::optional<std::vector<std::uint8_t>> bytes = platform::FileBytes::ReadAll(fileName);
        if (!bytes) {
            if (logError) platform::Log::Error("Cannot read " + fileName);
            return std::nullopt;
        }
        return FromBytes<T>(*bytes, logError);
    }

private:
    // The mangled name is stable across builds of the same type, which is all the format promises.
    template <class T>
    static std::string TypeNameOf() {
        return typeid(T).name();
    }
};
