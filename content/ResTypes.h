#pragma once
// The small enumerations of the level resource manager, stored and compared as ints.

/// Where a level's configuration comes from.
enum class LoadResType { Main = 0, Branch = 1, Other = 2 };

/// Why a level request failed.
enum class FailedType { NetNotReachable = 0, LoadFailed = 1, LowVersion = 2 };

/// Branch selector of Branch levels; its name forms preference keys.
enum class BranchCode { None = 0 };

/// Ids of other resources (none defined yet).
enum class OtherResId {};

inline const char* BranchCodeName(BranchCode code) {
    switch (code) {
        case BranchCode::None:
            return "None";
    }
    return "None";
}
