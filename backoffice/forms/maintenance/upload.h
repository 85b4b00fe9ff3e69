#pragma once
// `kav_upload` ("資料上載"): packs every file of the data folder into a cabinet in the program folder
// (it stays there) and sends it to the upload server of the station's settings. It is offered also
// before sign-on, takes a consistent copy of the database by SQLite's backup API, and leaves the
// station's tables and screens as they were: other stations go on working meanwhile.

#include "ui/appform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orl::office {

// The name the upload is made under, fixed when "開始" is pressed: the typed name trimmed, in lower
// case, blanks made "_"; an empty box gives yyyymmdd_hhmm of `now`. Null when the typed name is no
// plain file name (separators, "..", control or refused characters).
QString uploadName(const QString& typed, const QDateTime& now);

class UploadForm : public ui::AppForm {
    Q_OBJECT
public:
    explicit UploadForm(const ui::FormContext& ctx);
    void start();
    QLineEdit* nameBox() const { return name_; }
    QCheckBox* termsTick() const { return accept_; }
    QPushButton* startButton() const { return start_; }

private:
    QCheckBox* accept_;
    QLineEdit* name_;
    QPushButton* start_;
};

} // namespace orl::office
