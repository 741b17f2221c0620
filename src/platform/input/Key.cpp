/*
 * Maps a key to its display name by using the enumerator's integer value as an index into a
 * constant table, with a fallback for values outside it.
 */
#include "platform/input/Key.h"

#include <array>

namespace engine {

// The returned view points at a string literal, so it stays valid for the whole run and callers
// may keep it without copying. The characters are never built or changed at run time, and the same
// key gives the same text each time.
std::string_view KeyName(Key key) {
  // Position is the only link between a key and its name, so this order must match the enumerator
  // values: 1 gives "A", 26 gives "Z", 27 gives "Alpha0" and 37 gives "Space". A key inserted in
  // the middle of the enum needs its name inserted at the same place, or each later key takes its
  // neighbour's name. The array size catches only part of this: too many names fail to compile,
  // but too few leave empty views at the end.
  static constexpr std::array<std::string_view, kKeyCount> names = {"None",        "A",
                                                                    "B",           "C",
                                                                    "D",           "E",
                                                                    "F",           "G",
                                                                    "H",           "I",
                                                                    "J",           "K",
                                                                    "L",           "M",
                                                                    "N",           "O",
                                                                    "P",           "Q",
                                                                    "R",           "S",
                                                                    "T",           "U",
                                                                    "V",           "W",
                                                                    "X",           "Y",
                                                                    "Z",           "Alpha0",
                                                                    "Alpha1",      "Alpha2",
                                                                    "Alpha3",      "Alpha4",
                                                                    "Alpha5",      "Alpha6",
                                                                    "Alpha7",      "Alpha8",
                                                                    "Alpha9",      "Space",
                                                                    "Escape",      "Return",
                                                                    "Tab",         "Backspace",
                                                                    "LeftShift",   "RightShift",
                                                                    "LeftControl", "RightControl",
                                                                    "LeftAlt",     "RightAlt",
                                                                    "UpArrow",     "DownArrow",
                                                                    "LeftArrow",   "RightArrow",
                                                                    "F1",          "F2",
                                                                    "F3",          "F4",
                                                                    "F5",          "F6",
                                                                    "F7",          "F8",
                                                                    "F9",          "F10",
                                                                    "F11",         "F12"};
  const int i = static_cast<int>(key);
  // A cast can give the enum a value with no entry, so both ends are checked before indexing. Such
  // a value gets the same text as index 0, which means the result alone can't tell the two apart.
  if (i < 0 || i >= kKeyCount) return "None";
  return names[static_cast<std::size_t>(i)];
}

}  // namespace engine
