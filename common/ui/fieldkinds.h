#pragma once
// The kinds of field that open something: a lookup with its picker, a picture, a chooser of a file,
// folder or printer; and a value worked out from the record. The plain kinds are in fields.cpp.

#include "ui/fields.h"

namespace orl::ui {

EditorFactory lookupEditor();
EditorFactory pictureEditor();
EditorFactory chooserEditor();
EditorFactory computedEditor();

class LookupCombo;
// The combo of a lookup field, for a screen that reloads its list or puts a value in.
LookupCombo* lookupCombo(BoundField* b);

} // namespace orl::ui
