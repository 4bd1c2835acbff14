#pragma once

namespace KeyHandler {
// What a field accepts while it is typed into. Which characters its keys
// type: any, or only digits (money fields also the comma); every key that
// edits, moves, selects or uses the clipboard in a text field works in
// every field, and a paste obeys the rule as all that enters. A code field is
// trimmed and its letters a to z upper-cased, or only trimmed, as text
// enters it and after each key release. An editable combo box takes the
// rule on its edit. Text that enters otherwise (pasted, dropped, set by an
// assistive tool) obeys the same rule (InputGuard), and no field takes a
// character that a record cannot keep.
struct InputRule {
    enum Keys { AnyKey, Digits, Money };
    enum Release { Keep, Trim, TrimUpper };
    Keys keys = AnyKey;
    Release release = Keep;
    // What the user enters is cut at this length once the rule has acted
    // (0: no limit); a longer text that the program wrote stays whole, and
    // the user may edit it within its length.
    int typingLimit = 0;
};
}
