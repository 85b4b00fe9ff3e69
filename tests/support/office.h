#pragma once
// A signed-on back office on a temporary data folder, with its screen table.

#include "libs/screens.h"
#include "rules/shop.h"
#include "rules/users.h"
#include "support/boxes.h"
#include "support/fixture.h"
#include "ui/appform.h"

#include <QPointer>
#include <QTest>
#include <memory>
#include <vector>

namespace orl::test {

void show(QWidget& w);

struct Office {
    TempShop shop;
    ui::ScreenTable screens = office::backOfficeScreens();

    Office() = default;
    Office(const Office&) = delete;
    Office& operator=(const Office&) = delete;
    // The screens it opened go before the data folder they work on.
    ~Office() {
        for (const QPointer<QWidget>& f : opened_)
            delete f.data();
    }

    // Signs on a user holding `rights` at every position (127: everything).
    void signOn(int rights = 127) {
        shop.addUser("ADMIN", "pw", rights);
        Station& st = shop.station();
        st.shop = "MAIN";
        users::signOn(st, "ADMIN", "pw", "KAVLOGIN");
    }
    // A screen opened as the menu opens it, with the rights character of its entry.
    template <class Form = ui::AppForm> Form* open(const QString& name, std::optional<int> rights = 127) {
        auto* f = screens.create(name, {shop.station(), screens, rights, nullptr});
        opened_.emplace_back(f);
        show(*f);
        return qobject_cast<Form*>(f);
    }

private:
    std::vector<QPointer<QWidget>> opened_;
};

// A signed-on office whose station holds its presence in the folder, as a started program does: what the
// maintenance runs turn exclusive.
struct MaintenanceOffice : Office {
    Boxes boxes;
    MaintenanceOffice() {
        signOn();
        shop.station().presence = std::make_unique<Presence>(shop.station().folder.dataDir);
    }
};

// Shows a window and waits until it is the active one, as a user's click would make it.
void show(QWidget& w);
// Types into the widget named `name` of `form`, replacing what it held.
void typeInto(QWidget* form, const QString& name, const QString& text);
void press(QWidget* form, int key);

} // namespace orl::test
