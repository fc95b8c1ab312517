// The fitting record store: key rule, storing and reading records, the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "orders/record_store.h"

namespace orva::orders {
namespace {

const QStringList kPatient{"Kunde=Optik Hell", "Kommission=Maier Eva", "GebDat=01021970", "AnpDat=13122026",
                           "AnpZeit=093000", "Auge=OD"};

QStringList withPatient(QStringList extra) { return kPatient + extra; }

QString lineOf(const QStringList& list, const QString& name) {
    for (const QString& l : list)
        if (l.startsWith(name + QLatin1Char('='))) return l.mid(name.size() + 1);
    return QStringLiteral("<missing>");
}

TEST(RecordKey, JoinsTheSixPatientValuesWithoutBlanksUpperCased) {
    EXPECT_EQ(recordKey(kPatient), QStringLiteral("OPTIKHELL|MAIEREVA|01021970|13122026|093000|OD|"));
    EXPECT_EQ(recordKey({}), QStringLiteral("||||||"));
    // Names compare without blanks and case; the first entry of a name counts.
    EXPECT_EQ(recordKey({" Kom mission = x", "AUGE=os", "auge=OD"}), QStringLiteral("|X||||OS|"));
}

class RecordStoreTest : public testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("ORVADB.XML")); }
    QTemporaryDir dir;
    TOrvaDM1 store;
};

TEST_F(RecordStoreTest, AppendSearchGetDataSetRoundTrip) {
    ASSERT_EQ(store.SetDataBaseName(path()), 0);
    EXPECT_TRUE(QFile::exists(path()));  // an empty store is saved at once
    EXPECT_EQ(store.RecCount(), 0);
    const QStringList list = withPatient({"typ=ORBEX", "uTyp=AS 3", "r0=12,5", "dg=9.600", "eps=?", "bev=?", "zf=1",
                                          "nml=1.443", "br_sph=-2,25", "ausf=x", "MAT=Bo-XO2", "unknown=7"});
    ASSERT_EQ(store.Append(list, 10), 0);

    TOrvaDM1 again;  // a second program start reads the saved file
    ASSERT_EQ(again.SetDataBaseName(path()), 0) << again.lastError().toStdString();
    EXPECT_EQ(again.RecCount(), 1);
    EXPECT_EQ(again.Search(withPatient({})), QStringLiteral("OPTIKHELL|MAIEREVA|01021970|13122026|093000|OD|"));
    EXPECT_EQ(again.GetStatus(), 10);
    EXPECT_EQ(again.GetDataField(QStringLiteral("ACL_R0")), QStringLiteral("12.5"));
    EXPECT_EQ(again.GetDataField(QStringLiteral("acl_eps")), QString());  // "?" leaves it null
    EXPECT_EQ(again.GetDataField(QStringLiteral("acl_bev")), QStringLiteral("0"));
    EXPECT_EQ(again.GetDataField(QStringLiteral("nosuchfield")), QString());

    QStringList back;
    ASSERT_EQ(again.GetDataSet(back), 0);
    EXPECT_EQ(back.value(2), QStringLiteral("GebDat=01021970"));
    EXPECT_EQ(back.value(3), QStringLiteral("anpDat=13122026"));
    EXPECT_EQ(back.value(4), QStringLiteral("anpZeit=093000"));
    EXPECT_EQ(recordKey(back), again.Search(withPatient({})));  // a key rebuilt from the list is the stored one
    EXPECT_EQ(lineOf(back, "status"), QStringLiteral("10"));
    EXPECT_EQ(lineOf(back, "typ"), QStringLiteral("ORBEX"));
    EXPECT_EQ(lineOf(back, "utyp"), QStringLiteral("AS 3"));
    EXPECT_EQ(lineOf(back, "r0"), QStringLiteral("12.5"));
    EXPECT_EQ(lineOf(back, "dg"), QStringLiteral("9.6"));
    EXPECT_EQ(lineOf(back, "zf"), QStringLiteral("1"));
    EXPECT_EQ(lineOf(back, "nml"), QStringLiteral("1.443"));
    EXPECT_EQ(lineOf(back, "br_sph"), QStringLiteral("-2.25"));
    EXPECT_EQ(lineOf(back, "mat"), QStringLiteral("Bo-XO2"));
    EXPECT_EQ(lineOf(back, "bev"), QStringLiteral("0"));
    EXPECT_EQ(lineOf(back, "eps"), QStringLiteral("<missing>"));
    EXPECT_EQ(lineOf(back, "ausf"), QStringLiteral("<missing>"));  // Append ignores ausf
}

TEST_F(RecordStoreTest, FinalLensRulesAndEdit) {
    ASSERT_EQ(store.SetDataBaseName(path()), 0);
    EXPECT_EQ(store.Edit(withPatient({"r0=7.8"}), 20), -1);  // nothing to edit yet
    ASSERT_EQ(store.Append(withPatient({"zf=1", "nml=1.4", "r0=7.80", "bev=1", "ausf=a"}), 20), 0);
    QStringList rec;
    store.GetDataSet(rec);
    EXPECT_EQ(lineOf(rec, "zf"), QStringLiteral("<missing>"));   // zf only for a fitting lens
    EXPECT_EQ(lineOf(rec, "nml"), QStringLiteral("<missing>"));  // nml only for a fitting lens
    EXPECT_EQ(store.GetDataField(QStringLiteral("ecl_r0")), QStringLiteral("7.8"));
    EXPECT_EQ(store.GetDataField(QStringLiteral("ecl_bev")), QStringLiteral("-1"));

    // Appending the same patient, eye and date again violates the unique key.
    EXPECT_EQ(store.Append(withPatient({}), 20), -1);

    ASSERT_FALSE(store.Search(withPatient({})).isEmpty());
    ASSERT_EQ(store.Edit(withPatient({"r0=8,05", "ausf=INDIV"}), 20), 0);
    EXPECT_EQ(store.GetDataField(QStringLiteral("ecl_r0")), QStringLiteral("8.05"));
    EXPECT_EQ(store.GetDataField(QStringLiteral("ecl_ausf")), QStringLiteral("INDIV"));
    // The fitting-lens fields have no ausf: the edit fails and changes nothing.
    EXPECT_EQ(store.Edit(withPatient({"r0=9", "ausf=x"}), 10), -1);
    EXPECT_EQ(store.GetDataField(QStringLiteral("acl_r0")), QString());
    EXPECT_EQ(store.RecCount(), 1);

    ASSERT_EQ(store.DeleteSet(), 0);
    EXPECT_EQ(store.RecCount(), 0);
    store.Close();
    TOrvaDM1 again;
    ASSERT_EQ(again.SetDataBaseName(path()), 0) << again.lastError().toStdString();
    EXPECT_EQ(again.RecCount(), 0);
    EXPECT_EQ(again.GetStatus(), -1);
}

// A text XML cannot hold is refused with the field named, the file and the
// store in memory stay as they were (the writer would drop or mangle the
// character and the next search would miss the record).
TEST_F(RecordStoreTest, TextXmlCannotHoldIsRefusedAndTheFileStays) {
    ASSERT_EQ(store.SetDataBaseName(path()), 0);
    ASSERT_EQ(store.Append(withPatient({"typ=ORBEX"}), 10), 0);
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const QString loneSurrogate = QStringLiteral("Maier ") + QChar(0xD800);
    const struct { const char* what; QStringList list; } cases[] = {
        {"control character in the commission", {"Kunde=Optik Hell", "Kommission=M\u0001ller", "Auge=OD"}},
        {"lone surrogate", {"Kunde=Optik Hell", "Kommission=" + loneSurrogate, "Auge=OS"}},
        {"U+FFFF in the type", {"Kunde=Optik Hell", "Kommission=Typ", "Auge=OD", "typ=OR\uFFFFBEX"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store.Append(c.list, 10), -1);
        EXPECT_TRUE(store.lastError().contains(QStringLiteral("U+"))) << store.lastError().toStdString();
        EXPECT_EQ(store.RecCount(), 1);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
    // A carriage return and a tab are XML characters and come back unchanged.
    ASSERT_EQ(store.Append({"Kunde=Optik Hell", "Kommission=Zeile 1\r\nZeile\t2", "Auge=OS"}, 10), 0);
    TOrvaDM1 again;
    ASSERT_EQ(again.SetDataBaseName(path()), 0);
    EXPECT_FALSE(again.Search({"Kunde=Optik Hell", "Kommission=Zeile 1\r\nZeile\t2", "Auge=OS"}).isEmpty());
    EXPECT_EQ(again.GetDataField(QStringLiteral("kommission")), QStringLiteral("Zeile 1\r\nZeile\t2"));
}

TEST_F(RecordStoreTest, CorruptOrForeignFileIsKeptAsideAndNothingIsStored) {
    for (const char* content : {"<DATAPACKET><METADATA><FIELDS>", "<?xml version=\"1.0\"?><orders><order/></orders>",
                                "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"key\" fieldtype=\"string\"/>"
                                "</FIELDS></METADATA><ROWDATA/></DATAPACKET>"}) {
        QFile::remove(path() + ".corrupt");
        {
            QFile f(path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        TOrvaDM1 s;
        EXPECT_EQ(s.SetDataBaseName(path()), -1) << content;
        EXPECT_EQ(s.status(), -1);
        EXPECT_TRUE(s.lastError().contains(QStringLiteral("ORVADB.XML"))) << s.lastError().toStdString();
        EXPECT_EQ(s.Append(withPatient({}), 10), -1);
        QFile aside(path() + ".corrupt");
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << content;
        EXPECT_EQ(aside.readAll(), QByteArray(content));  // the file is intact beside
    }
}

}  // namespace
}  // namespace orva::orders
