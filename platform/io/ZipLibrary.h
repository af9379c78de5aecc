#pragma once
// libzip, loaded at run time by the first archive opened or made rather than with the program: it brings
// OpenSSL's crypto library, which alone has thousands of symbols to bind at every start. Holds the
// functions ZipArchive calls. Only ZipArchive includes this header.
#include <zip.h>

namespace platform {

struct ZipLibrary {
    decltype(&::zip_open) Open = nullptr;
    decltype(&::zip_close) Close = nullptr;
    decltype(&::zip_discard) Discard = nullptr;
    decltype(&::zip_strerror) Strerror = nullptr;
    decltype(&::zip_error_init_with_code) ErrorInitWithCode = nullptr;
    decltype(&::zip_error_strerror) ErrorStrerror = nullptr;
    decltype(&::zip_error_fini) ErrorFini = nullptr;
    decltype(&::zip_source_file) SourceFile = nullptr;
    decltype(&::zip_source_free) SourceFree = nullptr;
    decltype(&::zip_file_add) FileAdd = nullptr;
    decltype(&::zip_set_file_compression) SetFileCompression = nullptr;
    decltype(&::zip_file_set_mtime) FileSetMtime = nullptr;
    decltype(&::zip_get_num_entries) GetNumEntries = nullptr;
    decltype(&::zip_stat_init) StatInit = nullptr;
    decltype(&::zip_stat_index) StatIndex = nullptr;
    decltype(&::zip_file_get_external_attributes) FileGetExternalAttributes = nullptr;
    decltype(&::zip_fopen_index) FopenIndex = nullptr;
    decltype(&::zip_fread) Fread = nullptr;
    decltype(&::zip_fclose) Fclose = nullptr;
    decltype(&::zip_file_strerror) FileStrerror = nullptr;

    /// The process's libzip, loaded on the first call (thread-safe); nothing when it cannot be loaded,
    /// which is logged once as an error.
    static const ZipLibrary* Get();
};

}  // namespace platform
