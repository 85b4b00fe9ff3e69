/*
 * Supplies the list of number-template fields and looks up a rights code by position.
 */
#include "rules/station.h"

namespace orl {

const QStringList& templateFields() {
    static const QStringList f{"fmt_ar",  "fmt_ap",    "fmt_os",  "fmt_ir", "fmt_bp", "fmt_jr", "fmt_adj",
                               "fmt_quo", "fmt_order", "fmt_del", "fmt_sr", "fmt_po", "fmt_pr"};
    return f;
}

int rightsAt(const Station& st, int position) {
    if (position < 1 || position > st.rights.size())
        return 0;
    // The mask keeps the result within 0 to 127.
    return static_cast<unsigned char>(st.rights[position - 1]) & 0x7f;
}

} // namespace orl
