#pragma once
// Stores an object as JSON text through its to_json. Failures are logged and reported as false.
#include "base/files/FileHelper.h"
#include "platform/io/Json.h"
#include "platform/log/Log.h"

#include <exception>
#include <string>

class SimpleJsonWriter {
public:
    template <class T>
    static bool WriteToString(const T& obj, std::string& text) {
        try {
            text = platform::Json(obj).dump();
            return true;
        } catch (const std::exception& e) {  // to_json of the caller's type, or text that is not UTF-8
            platform::Log::Error(e.what());
            return false;
        }
    }

    /// UTF-8 without a byte-order mark; the folder is created.
    template <class T>
    static bool WriteToFile(const T& obj, const std::string& fileName) {
        std::string text;
        return WriteToString(obj, text) && FileHelper::WriteTextToFile(fileName, text);
    }
};
