/*
 * Defines the fourteen sounds by key, each with one clip and no delay. Sounds that must not
 * overlap themselves do so by naming their own key in the first exclusion field, which makes a
 * playing copy refuse the next one.
 */
#include "core/tables/SoundTemplate.h"

void SoundTemplate::AddRows(TemplateRegistry<SoundTemplate>& rows) {
    // The only looping row; the others end with their clip.
    rows.Add({{}, "Common:bg", "", "", "bg", 0.0f, true, 1.0f});
    rows.Add({{}, "Common:button", "", "", "button", 0.0f, false, 1.0f});
    rows.Add({{}, "Common:win", "", "", "win", 0.0f, false, 1.0f});
    rows.Add({{}, "Common:lose", "", "", "lose", 0.0f, false, 1.0f});
    rows.Add({{}, "Common:hit", "", "", "hit", 0.0f, false, 0.6f});
    rows.Add({{}, "Common:glass", "", "", "glass", 0.0f, false, 1.0f});
    // Pickups and throws refuse to stack on themselves: one plays until it ends.
    rows.Add({{}, "Common:item", "Common:item", "", "item", 0.0f, false, 1.0f});
    rows.Add({{}, "Common:gold", "Common:gold", "", "gold", 0.0f, false, 1.0f});
    rows.Add({{}, "Common:cheer", "", "", "cheer", 0.0f, false, 1.0f});
    rows.Add({{}, "Common:bike", "", "", "bike", 0.0f, false, 1.0f});
    rows.Add({{}, "Common:car", "", "", "car", 0.0f, false, 1.0f});
    // Excludes itself and is also one of two rows, with "Common:hit", below full volume.
    rows.Add({{}, "Common:throw", "Common:throw", "", "throw", 0.0f, false, 0.6f});
    rows.Add({{}, "Common:good", "", "", "good", 0.0f, false, 1.0f});
    rows.Add({{}, "Common:bad", "", "", "bad", 0.0f, false, 1.0f});
}
