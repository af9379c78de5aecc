/*
 * Binds libzip at run time and hands out one shared table of its functions. Get runs Load on its
 * first call, and Load opens the library and looks up each function by name. The outcome is kept
 * for the rest of the process, so a failure is not retried and later callers get null without
 * another log line.
 */
#include "platform/io/ZipLibrary.h"

#include "platform/engine/SharedLibrary.h"
#include "platform/log/Log.h"

#include <memory>
#include <string>

namespace platform {

namespace {

constexpr const char* kLibraryFile = "libzip.so.4";

// All or nothing: a table is returned only when each lookup succeeded, so callers test the table
// pointer once and never the single functions.
std::unique_ptr<ZipLibrary> Load(std::string& outError) {
    std::optional<SharedLibrary> library = SharedLibrary::Open(kLibraryFile, outError);
    if (!library) return nullptr;
    auto zip = std::make_unique<ZipLibrary>();
    // The && chain stops at the first failed lookup. Each name must match the member it fills,
    // since the member's type comes from the declaration in zip.h. A function added to ZipLibrary
    // needs a line here too, or its pointer stays null.
    const bool complete = library->Find(zip->Open, "zip_open", outError) &&
                          library->Find(zip->Close, "zip_close", outError) &&
                          library->Find(zip->Discard, "zip_discard", outError) &&
                          library->Find(zip->Strerror, "zip_strerror", outError) &&
                          library->Find(zip->ErrorInitWithCode, "zip_error_init_with_code", outError) &&
                          library->Find(zip->ErrorStrerror, "zip_error_strerror", outError) &&
                          library->Find(zip->ErrorFini, "zip_error_fini", outError) &&
                          library->Find(zip->SourceFile, "zip_source_file", outError) &&
                          library->Find(zip->SourceFree, "zip_source_free", outError) &&
                          library->Find(zip->FileAdd, "zip_file_add", outError) &&
                          library->Find(zip->SetFileCompression, "zip_set_file_compression", outError) &&
                          library->Find(zip->FileSetMtime, "zip_file_set_mtime", outError) &&
                          library->Find(zip->GetNumEntries, "zip_get_num_entries", outError) &&
                          library->Find(zip->StatInit, "zip_stat_init", outError) &&
                          library->Find(zip->StatIndex, "zip_stat_index", outError) &&
                          library->Find(zip->FileGetExternalAttributes, "zip_file_get_external_attributes",
                                        outError) &&
                          library->Find(zip->FopenIndex, "zip_fopen_index", outError) &&
                          library->Find(zip->Fread, "zip_fread", outError) &&
                          library->Find(zip->Fclose, "zip_fclose", outError) &&
                          library->Find(zip->FileStrerror, "zip_file_strerror", outError);
    if (!complete) return nullptr;
    return zip;
}

}  // namespace

const ZipLibrary* ZipLibrary::Get() {
    // Initialisation of a local static runs once even when several threads arrive together; the
    // others wait for the result.
    static const ZipLibrary* const library = []() -> const ZipLibrary* {
        std::string error;
        std::unique_ptr<ZipLibrary> loaded = Load(error);
        if (!loaded) {
            Log::Error("The ZIP library {} could not be loaded ({}); archives can be neither read nor made",
                       kLibraryFile, error);
            return nullptr;
        }
        // Releasing the unique_ptr leaves the table undeleted, so pointers handed out by Get stay
        // valid through static destruction.
        return loaded.release();  // lives as long as the process, as the library does
    }();
    return library;
}

}  // namespace platform
