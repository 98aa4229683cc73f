/*
 * Types the probes into the search boxes of the real list and tree windows and compares the rows
 * shown with an expectation worked out in C++ from the stored names. Searches add up: after each
 * F5 the window must show the names that match the texts typed so far in that run, in table order.
 * The fixture stores the names through SQLValue, matching filters them with like, and the tests
 * read the windows back through listed and nodes. The whole is repeated for each back end.
 */
#include "lookup/frm_cons3.h"
#include "lookup/frm_cons3_search.h"
#include "lookup/frm_cons3_tree.h"

#include "platform/ado/provider_map.h"
#include "platform/sys/folders.h"
#include "platform/sys/screen_metrics.h"

#include "db_fixture.h"

#include "support/qt_printers.h"
#include "support/sql_probes.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// SQLite's LIKE: "%" any run, "_" one character, letter case of ASCII ignored, no escape.
bool like(QStringView value, QStringView pattern)
{
    // A used-up pattern matches just the end of the value, so the whole value has to be covered.
    if (pattern.isEmpty())
        return value.isEmpty();
    if (pattern[0] == u'%') {
        // Runs up to and including the size, so "%" can also take the entire rest. For "Caja 1"
        // against "%ja_1" it succeeds at i = 2: "ja" matches, "_" takes the blank and "1" ends
        // both.
        for (qsizetype i = 0; i <= value.size(); ++i)
            if (like(value.mid(i), pattern.mid(1)))
                return true;
        return false;
    }
    if (value.isEmpty())
        return false;
    const bool same =
        pattern[0] == u'_' || QStringView(value.left(1)).compare(pattern.left(1), Qt::CaseInsensitive) == 0;
    return same && like(value.mid(1), pattern.mid(1));
}

// Both windows on the demo database, served once by the embedded back end and once through the SQLite ODBC
// driver, with a table whose names are the probes themselves among ordinary ones: each probe finds rows, and
// a probe that changed the statement would show others (or the users' passwords, or an error box).
class SearchNarrowing : public DbTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // The base prepares the database fixture first; openMain below then picks the back end
        // under test.
        DbTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"program"_s)));
        openMain(GetParam());
        // The ordinary names give searches something to leave out, and "x order by z" is plain
        // data that holds clause words.
        names = sqlInjectionProbes() + QStringList{u"Banco"_s, u"Caja 1"_s, u"x order by z"_s, u"Warehouse"_s};
        execute(u"CREATE TABLE MA_CAJAS (ORDEN int, NOMBRE varchar(100), RESPONSABLE varchar(20))"_s);
        execute(u"CREATE TABLE CODIGOS (CODIGO varchar(10), DESCRIPCION varchar(100))"_s);
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The result goes into the statements without quotes around it, so it has to be a
            // complete SQL literal.
            const QString name = ModGlobal::gDB().SQLValue(names[i]);
            // The name is filled in last: a "%1" inside it would otherwise be replaced by the next
            // arg. ORDEN and the codes from 100 up rise with the index, and with three digits the
            // codes also sort as text in insertion order, which the tree query relies on.
            execute(u"INSERT INTO MA_CAJAS VALUES (%1, %2, 'r')"_s.arg(i).arg(name));
            execute(u"INSERT INTO CODIGOS VALUES ('%1', %2)"_s.arg(100 + i).arg(name));
        }
    }

    // The names, in table order, that match every search, each typed text turned into its pattern (the list
    // window's, or anywhere in the name).
    QStringList matching(const QStringList& searches, bool likeSearch, bool anywhere) const
    {
        QStringList out;
        for (const QString& name : names) {
            // An empty list of searches would let every name through, as nothing can clear this
            // flag.
            bool all = true;
            for (const QString& typed : searches)
                all = all && like(name, anywhere ? u'%' + typed + u'%' : lookup::searchPattern(typed, likeSearch));
            if (all)
                out << name;
        }
        return out;
    }

    // The search orders tried: every ordered pair, then all probes one after another, forwards and backwards.
    static std::vector<QStringList> searchRuns()
    {
        const QStringList probes = sqlInjectionProbes();
        // Pairs include a probe followed by itself. Three probes would make 9 pairs and 2 long
        // runs, 11 in all.
        std::vector<QStringList> runs;
        for (const QString& first : probes)
            for (const QString& second : probes)
                runs.push_back({first, second});
        QStringList backwards(probes.rbegin(), probes.rend());
        runs.push_back(probes);
        runs.push_back(backwards);
        return runs;
    }

    QStringList names;
    sys::ScopedTwipsPerPixel twips{15, 15};
    // Can use dir because the base class is constructed before the members of this one.
    sys::ScopedFolders folders{{dir.filePath(u"program"_s), dir.path(), dir.path()}};
};

QStringList listed(Lib_FrmCons3& window)
{
    const auto& rows = *window.findChild<QTreeView*>(u"ListView1"_s);
    QStringList out;
    for (int i = 0; i < rows.model()->rowCount(); ++i)
        out << rows.model()->index(i, 0).data().toString();
    return out;
}

TEST_P(SearchNarrowing, ListWindowShowsExactlyTheRowsThatMatchEverySearch)
{
    // Counted before and after the searches: a changed number of users would mean that a typed
    // text had been run as a statement.
    const QString users = scalar(u"SELECT COUNT(*) FROM TA_USUARIOS"_s).toText();
    for (const bool likeSearch : {false, true}) {
        Lib_FrmCons3 window;
        window.sql = u"SELECT NOMBRE, RESPONSABLE FROM MA_CAJAS ORDER BY ORDEN"_s;
        window.CfgUsaConsultaLIKE = likeSearch;
        window.load();
        auto& box = *window.findChildren<QComboBox*>(u"CmbSearch"_s).front();
        for (const QStringList& run : searchRuns()) {
            QStringList done;
            for (const QString& typed : run) {
                // The box is not cleared between searches, so the result also depends on F5
                // leaving it ready for new text. Leftover text would mix with the next one and
                // give other rows.
                QTest::keyClicks(&box, typed);
                QTest::keyClick(&box, Qt::Key_F5);
                done << typed;
                QStringList expected = matching(done, likeSearch, false);
                // The list shows names without outer blanks, but the match is made on the stored
                // text, so trimming comes after matching.
                for (QString& name : expected)
                    name = name.trimmed();
                // Stops at the first difference, since later searches build on this one. The
                // message carries the searches and the statement they led to.
                ASSERT_EQ(listed(window), expected)
                    << "like " << likeSearch << ", searches: " << done.join(u" | "_s).toStdString() << "\n"
                    << window.sql.toStdString();
            }
            // Drops the searches made so far, so the next run starts from the full list in the
            // same window.
            QTest::mouseClick(window.findChild<QPushButton*>(u"CmdNueva"_s), Qt::LeftButton);
        }
    }
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TA_USUARIOS"_s).toText(), users);
}

QStringList nodes(Lib_FrmCons3Tree& window)
{
    const QTreeWidgetItem& root = *window.findChild<QTreeWidget*>(u"TreeV"_s)->topLevelItem(0);
    // A node reads "code - name". Taking everything from the second part on keeps a name that
    // contains " - " itself: "100 - a - b" gives "a - b".
    QStringList out;
    for (int i = 0; i < root.childCount(); ++i)
        out << root.child(i)->text(0).section(u" - "_s, 1);
    return out;
}

TEST_P(SearchNarrowing, TreeWindowShowsExactlyTheNodesThatMatchEverySearch)
{
    for (const QStringList& run : searchRuns()) {
        // A new window for each run starts from the unfiltered query, where the list test uses its
        // button.
        Lib_FrmCons3Tree window;
        window.sql = u"SELECT CODIGO, DESCRIPCION FROM CODIGOS ORDER BY CODIGO"_s;
        window.show();
        QLineEdit& box = *window.findChild<QComboBox*>(u"CmbSearch"_s)->lineEdit();
        QStringList done;
        for (const QString& typed : run) {
            QTest::keyClicks(&box, typed);
            QTest::keyClick(&box, Qt::Key_F5);
            done << typed;
            // The tree searches anywhere in the name, so the first flag has no effect here. Its
            // names are compared untrimmed.
            ASSERT_EQ(nodes(window), matching(done, false, true))
                << "searches: " << done.join(u" | "_s).toStdString() << "\n"
                << window.sql.toStdString();
        }
    }
    // A statement that failed with an error box would leave a prompt here.
    EXPECT_TRUE(prompter.prompts().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, SearchNarrowing, testing::Values("SQLite", "SQLite3"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold just letters, digits and underscores and must
                             // differ. The comparison goes through std::string because two char
                             // pointers would be compared by address.
                             return std::string(info.param) == "SQLite" ? std::string("Sqlite")
                                                                        : std::string("SqliteOdbc");
                         });

} // namespace
