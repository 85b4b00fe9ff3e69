#include "archive/cabinet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <libgcab.h>

namespace orl::archive {
namespace {

template <class T> struct Owned {
    T* p;
    explicit Owned(T* v)
        : p(v) {}
    ~Owned() {
        if (p)
            g_object_unref(p);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

QString takeError(GError*& e) {
    QString why = e ? QString::fromUtf8(e->message) : QStringLiteral("unknown error");
    g_clear_error(&e);
    return why;
}

} // namespace

QString writeCabinet(const QString& path, const std::vector<FolderFile>& files) {
    GError* error = nullptr;
    Owned<GCabCabinet> cabinet(gcab_cabinet_new());
    Owned<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
    for (const FolderFile& f : files) {
        Owned<GFile> source(g_file_new_for_path(QFile::encodeName(f.path).constData()));
        Owned<GCabFile> entry(gcab_file_new_with_file(f.name.toUtf8().constData(), source.p));
        if (!gcab_folder_add_file(folder.p, entry.p, FALSE, nullptr, &error))
            return takeError(error);
    }
    if (!gcab_cabinet_add_folder(cabinet.p, folder.p, &error))
        return takeError(error);
    const QString part = path + QStringLiteral(".part");
    Owned<GFile> target(g_file_new_for_path(QFile::encodeName(part).constData()));
    Owned<GFileOutputStream> out(g_file_replace(target.p, nullptr, FALSE, G_FILE_CREATE_PRIVATE, nullptr, &error));
    if (!out.p)
        return takeError(error);
    const bool written =
        gcab_cabinet_write_simple(cabinet.p, G_OUTPUT_STREAM(out.p), nullptr, nullptr, nullptr, &error);
    const bool closed = g_output_stream_close(G_OUTPUT_STREAM(out.p), nullptr, written ? &error : nullptr);
    if (!written || !closed) {
        QFile::remove(part);
        return takeError(error);
    }
    QFile::remove(path);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        return QStringLiteral("cannot write %1").arg(path);
    }
    return {};
}

std::map<QString, QByteArray> readCabinet(const QString& path) {
    std::map<QString, QByteArray> out;
    GError* error = nullptr;
    Owned<GFile> source(g_file_new_for_path(QFile::encodeName(path).constData()));
    Owned<GFileInputStream> in(g_file_read(source.p, nullptr, &error));
    if (!in.p) {
        g_clear_error(&error);
        return out;
    }
    Owned<GCabCabinet> cabinet(gcab_cabinet_new());
    if (!gcab_cabinet_load(cabinet.p, G_INPUT_STREAM(in.p), nullptr, &error)) {
        g_clear_error(&error);
        return out;
    }
    QTemporaryDir dir;
    Owned<GFile> into(g_file_new_for_path(QFile::encodeName(dir.path()).constData()));
    if (!dir.isValid() || !gcab_cabinet_extract_simple(cabinet.p, into.p, nullptr, nullptr, nullptr, &error)) {
        g_clear_error(&error);
        return out;
    }
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(f.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            out[f.fileName()] = file.readAll();
    }
    return out;
}

} // namespace orl::archive
