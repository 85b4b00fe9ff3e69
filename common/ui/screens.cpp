#include "ui/screens.h"

#include "ui/appform.h"
#include "ui/guard.h"

#include <memory>

namespace orl::ui {

void ScreenTable::add(const QString& name, Factory make) {
    factories_[name] = std::move(make);
}

QStringList ScreenTable::names() const {
    QStringList out;
    for (const auto& [n, f] : factories_)
        out << n;
    return out;
}

AppForm* ScreenTable::create(const QString& name, const FormContext& ctx) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second(ctx);
}

bool ScreenTable::open(const QString& name, const FormContext& ctx) const {
    if (!has(name))
        return false;
    // A screen reads its first rows (and its skin) as it is made: a store that fails it leaves no screen.
    AppForm* form = nullptr;
    if (!guard(ctx.parent, ctx.station, [&] { form = create(name, ctx); }) || !form)
        return true;
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (form->isModalForm()) {
        form->exec();
    } else {
        form->show();
    }
    return true;
}

QVariant ScreenTable::pick(const QString& name, const FormContext& ctx) const {
    std::unique_ptr<AppForm> form(create(name, ctx));
    if (!form)
        return {};
    form->exec();
    return form->result();
}

} // namespace orl::ui
