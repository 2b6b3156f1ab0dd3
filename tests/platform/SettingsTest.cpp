// Settings read from the environment and from the PRAXO_CONFIG file: a file that cannot be
// read, a key the program does not know or a number that is not one is an error naming it,
// never a silent fall-back to the defaults.
#include "platform/Errors.h"
#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

class ConfigFile : public ::testing::Test {
protected:
    void TearDown() override {
        qunsetenv("PRAXO_CONFIG");
        qunsetenv("PRAXO_COMPANY");
    }
    QString Write(const QByteArray& text) {
        const QString path = dir.path() + "/praxo.conf";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        qputenv("PRAXO_CONFIG", path.toLocal8Bit());
        return path;
    }
    static QString Problem() {
        try {
            CheckSettings();
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }
    QTemporaryDir dir;
};

TEST_F(ConfigFile, ReadsKnownKeysAfterTheEnvironment) {
    Write("# comentário\nDB_NAME = outro\nCOMPANY=7\n\nDB_NAME=ultimo\n");
    EXPECT_EQ(Problem(), QString());
    EXPECT_EQ(Setting("DB_NAME", "praxo_dev"), "ultimo");
    EXPECT_EQ(IntegerSetting("COMPANY", 1), 7);
    qputenv("PRAXO_COMPANY", "9");
    EXPECT_EQ(IntegerSetting("COMPANY", 1), 9);
    EXPECT_EQ(Setting("DB_USER", "praxo_app"), "praxo_app");
}

TEST_F(ConfigFile, BadFilesAndValuesAreErrorsNamingWhat) {
    struct Case {
        const char* name;
        QByteArray file;       // empty: PRAXO_CONFIG names a missing file
        const char* company;   // PRAXO_COMPANY, or null
        QStringList expected;  // parts of the message
    };
    const Case cases[] = {
        {"missing file", {}, nullptr, {"praxo.conf", "PRAXO_CONFIG", "No such file"}},
        {"unknown key", "DB_NAME=x\nDB_NOME=y\n", nullptr, {"linha 2", "DB_NOME"}},
        {"line without =", "DB_NAME\n", nullptr, {"linha 1", "chave=valor"}},
        {"company not a number in the file", "COMPANY=abc\n", nullptr, {"PRAXO_COMPANY", "abc"}},
        {"company not a number in the environment", "DB_NAME=x\n", "1x", {"PRAXO_COMPANY", "1x"}},
        {"timeout not a number", "LOCK_TIMEOUT=10s\n", nullptr, {"PRAXO_LOCK_TIMEOUT", "10s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.file);
        if (c.file.isEmpty())
            QFile::remove(path);
        if (c.company)
            qputenv("PRAXO_COMPANY", c.company);
        else
            qunsetenv("PRAXO_COMPANY");
        const QString problem = Problem();
        for (const QString& part : c.expected)
            EXPECT_TRUE(problem.contains(part)) << problem.toStdString();
    }
    // A missing file is an error for every reader of a setting, not only the check.
    QFile::remove(Write("DB_NAME=x\n"));
    EXPECT_THROW(Setting("DB_NAME", "praxo_dev"), Error);
}

} // namespace
