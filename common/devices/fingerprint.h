#pragma once
// The fingerprint reader: captures for enrolment and identification, and the matcher that keeps one
// template file per enrolled person in a folder. No reader is part of this system; the default reader
// says that none is connected, and a screen is handed another one (a real reader's adapter, or a
// scripted one in tests).

#include <QString>
#include <memory>

namespace orl::devices {

class FingerprintReader {
public:
    virtual ~FingerprintReader() = default;
    // A capture for enrolment (identification); an empty text when the capture failed.
    virtual QString enrolCapture() = 0;
    virtual QString identifyCapture() = 0;
    // Enrols `capture` as `code` and `name` into a template file in `folder`; a result code, 0 = enrolled.
    virtual int enrol(const QString& folder, const QString& code, const QString& name, const QString& capture) = 0;
    // Matches `capture` against the templates of `folder`: "code?name", code 0 = identified.
    virtual QString identify(const QString& folder, const QString& capture) = 0;
};

// No reader connected: every capture fails and every operation reports "Device not connected".
class NoFingerprintReader : public FingerprintReader {
public:
    static constexpr int DeviceNotConnected = 202;
    QString enrolCapture() override { return {}; }
    QString identifyCapture() override { return {}; }
    int enrol(const QString&, const QString&, const QString&, const QString&) override { return DeviceNotConnected; }
    QString identify(const QString&, const QString&) override {
        return QString::number(DeviceNotConnected) + QLatin1Char('?');
    }
};

// The English text of a reader's result code ("Unknown error" for a code it does not define).
QString fingerprintErrorText(int code);

// The template file name of a person: trimmed code, "_", trimmed name, ".tml"; empty when either is
// empty or when either could name another folder (a path separator, "..", a control character).
QString templateFileName(const QString& code, const QString& name);

} // namespace orl::devices
