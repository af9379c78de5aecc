#pragma once
// Reconciles the UI items of a list with its data: existing items are refreshed in place, surplus items
// hidden (never destroyed, so the next refresh reuses them), and missing ones generated.
#include "core/ui/IBaseItem.h"

#include <cstddef>
#include <functional>
#include <vector>

class ViewItemRefreshHelper {
public:
    ViewItemRefreshHelper() = delete;

    /// generateFunc creates the item for one data entry and adds it to itemList itself.
    template <class TItem, class TData>
    static void RefreshItem(std::vector<TItem*>& itemList, const std::vector<TData>& list,
                            const std::function<void(const TData&)>& generateFunc,
                            const std::function<void(TItem*, const TData&)>& refreshFunc) {
        static_assert(std::is_base_of_v<IBaseItem, TItem>, "list items are IBaseItems");
        const std::size_t items = itemList.size();
        const std::size_t entries = list.size();
        if (entries < items) {
            for (std::size_t i = 0; i < items; ++i) {
                if (i < entries)
                    refreshFunc(itemList[i], list[i]);
                else
                    itemList[i]->Hide();
            }
            return;
        }
        for (std::size_t i = 0; i < entries; ++i) {
            if (i < items)
                refreshFunc(itemList[i], list[i]);
            else
                generateFunc(list[i]);
        }
    }
};
