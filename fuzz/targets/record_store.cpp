// The record store ORVADB.XML. Mode 0: the bytes are the file; a file it
// opens it must save and open again. Mode 1: the bytes are an order
// parameter list (UTF-16, so lone surrogates too); a stored record is found
// after the next start, a refused one leaves the file as it was.
#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QString>
#include <QStringList>

#include "fuzz_check.h"
#include "orders/record_store.h"
#include "fuzz_files.h"

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orva::orders::TOrvaDM1;
    if (size < 1) return 0;
    const QString path = QString::fromStdString((orva::fuzz::scratchFolder() / "ORVADB.XML").string());
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".corrupt"));
    if (data[0] % 2 == 0) {
        orva::fuzz::writeFile(path.toStdString(), std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        TOrvaDM1 store;
        if (store.SetDataBaseName(path) != 0) return 0;
        const int count = store.RecCount();
        QStringList list;
        if (count > 0) store.GetDataSet(list);
        store.Close();
        TOrvaDM1 again;
        FUZZ_CHECK(again.SetDataBaseName(path) == 0, "a store that opened does not open after saving: " +
                                                         again.lastError().toStdString());
        FUZZ_CHECK(again.RecCount() == count, "records lost by saving");
        return 0;
    }
    const QString text = QString(reinterpret_cast<const QChar*>(data + 1), static_cast<qsizetype>((size - 1) / 2));
    const QStringList list = text.split(QLatin1Char('\n'));
    TOrvaDM1 store;
    FUZZ_CHECK(store.SetDataBaseName(path) == 0, "a new store does not open");
    const QByteArray before = fileBytes(path);
    if (store.Append(list, data[0] % 4 == 1 ? 10 : 20) != 0) {
        FUZZ_CHECK(!store.lastError().isEmpty(), "refused without a reason");
        FUZZ_CHECK(fileBytes(path) == before, "a refused record changed the file");
        return 0;
    }
    TOrvaDM1 again;
    FUZZ_CHECK(again.SetDataBaseName(path) == 0, "the saved store does not open: " + again.lastError().toStdString());
    FUZZ_CHECK(!again.Search(list).isEmpty() || orva::orders::recordKey(list).isEmpty(),
               "the stored record is not found after a new start");
    return 0;
}
