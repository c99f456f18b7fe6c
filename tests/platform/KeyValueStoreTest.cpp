// Typed reads and writes of the key-value store, on both backends, and the file's format.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>

#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

namespace kelvo {
namespace {

// Runs one set of typed read and write checks against a memory store and an SQLite file store,
// then inspects the file through a raw connection. The parameterised tests write through store(),
// most call Reopen() and read again, so on the file backend the later reads come from a newly
// opened store, while in memory the same object answers twice. The last two tests do without the
// fixture: one compares the table's layout and rows, the other plants rows the store cannot use
// and expects them to count as absent.
enum class Backend { Memory, File };

class KeyValueStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Reopen();
    }
    // The file store is closed and opened again; the memory store has nothing to reopen.
    void Reopen() {
        if (GetParam() == Backend::Memory) {
            if (!store_) store_ = std::make_unique<MemoryKeyValueStore>();
            return;
        }
        // Closing comes first because the assignment below would run Open before releasing the old
        // store, leaving two stores on one file.
        store_.reset();
        store_ = SqliteKeyValueStore::Open(dir_ / "prefs.sqlite3");
        ASSERT_NE(store_, nullptr);
    }
    KeyValueStore& store() { return *store_; }

    // Members are destroyed in reverse order, so the store goes before the directory object that
    // holds its file. Keep this order.
    test::TempDirectory dir_;
    std::unique_ptr<KeyValueStore> store_;
};

struct Sample {
    std::string key;
    StoredValue value;
};

// Keys must stay distinct: the round trip writes all samples before reading any, so a repeated key
// would hold just its last value.
const std::vector<Sample>& Samples() {
    // The C++ type of each literal picks the kind: 1250 is Int, 0.75f is Float. The text with a
    // NUL inside passes its length, 3, since a plain literal would end after the first letter.
    static const std::vector<Sample> samples = {
        {"coins", 1250},
        {"zero", 0},
        {"most", INT_MAX},
        {"least", INT_MIN},
        {"volume", 0.75f},
        {"tiny", 1e-30f},
        {"huge", -FLT_MAX},
        {"negative zero", -0.0f},
        {"name", std::string("Robin")},
        {"empty text", std::string()},
        {"unicode", std::string("Bogensch\xC3\xBCtze \xF0\x9F\x8F\xB9")},
        {"quote", std::string("it's \"quoted\"; --")},
        {"nul", std::string("a\0b", 3)},
        // Keys come from outside the store's control; they must stay data, never SQL.
        {"x'); DROP TABLE prefs; --", 7},
        {"", std::string("empty key")},
    };
    return samples;
}

// Chooses the getter by the sample's own kind and passes a default that no sample of that kind
// holds, so a missing or mistyped entry cannot match by luck.
void ExpectHolds(const KeyValueStore& store, const Sample& s) {
    SCOPED_TRACE("key \"" + s.key + "\"");
    EXPECT_TRUE(store.HasKey(s.key));
    switch (KindOf(s.value)) {
        case ValueKind::Int:
            EXPECT_EQ(store.GetInt(s.key, -99), std::get<int>(s.value));
            break;
        case ValueKind::Float: {
            float got = store.GetFloat(s.key, -99);
            float want = std::get<float>(s.value);
            EXPECT_EQ(got, want);
            // -0.0f equals 0.0f, so the comparison above would accept a lost sign.
            EXPECT_EQ(std::signbit(got), std::signbit(want));
            break;
        }
        case ValueKind::Text:
            EXPECT_EQ(store.GetString(s.key, "default"), std::get<std::string>(s.value));
            break;
    }
}

TEST_P(KeyValueStoreTest, RoundTripsEveryKindAcrossReopen) {
    for (const Sample& s : Samples()) store().Write(s.key, s.value);
    for (const Sample& s : Samples()) ExpectHolds(store(), s);
    Reopen();
    for (const Sample& s : Samples()) ExpectHolds(store(), s);
}

// NaN is unequal to itself, so ExpectHolds could not check it. SQLite also turns a NaN bound as a
// double into NULL, yet the key must still be present and read as NaN, not as the default 1.
TEST_P(KeyValueStoreTest, NotANumberSurvivesReopen) {
    store().SetFloat("odd", NAN);
    Reopen();
    EXPECT_TRUE(store().HasKey("odd"));
    EXPECT_TRUE(std::isnan(store().GetFloat("odd", 1)));
}

TEST_P(KeyValueStoreTest, AbsentKeysReadAsTheDefault) {
    // Without this key, the check for "Present" below would pass whatever the rule on case.
    store().SetInt("present", 1);
    EXPECT_FALSE(store().HasKey("absent"));
    EXPECT_EQ(store().GetInt("absent"), 0);
    EXPECT_EQ(store().GetFloat("absent"), 0.0f);
    EXPECT_EQ(store().GetString("absent"), "");
    EXPECT_EQ(store().GetInt("absent", 42), 42);
    EXPECT_EQ(store().GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store().GetString("absent", "fallback"), "fallback");
    // A key differing only in case is another key.
    EXPECT_FALSE(store().HasKey("Present"));
}

TEST_P(KeyValueStoreTest, ReadOfAnotherKindGivesTheDefault) {
    store().SetInt("int", 5);
    store().SetFloat("float", 5.5f);
    store().SetString("text", "5");
    Reopen();
    // Each key read through every getter: only its own kind gives the stored value.
    for (const char* key : {"int", "float", "text"}) {
        SCOPED_TRACE(key);
        const std::string k = key;
        EXPECT_TRUE(store().HasKey(key));
        // For "float" the three reads give -1, 5.5 and "none". Nothing is converted between kinds,
        // not even the text "5" to the number 5.
        EXPECT_EQ(store().GetInt(key, -1), k == "int" ? 5 : -1);
        EXPECT_EQ(store().GetFloat(key, -1.5f), k == "float" ? 5.5f : -1.5f);
        EXPECT_EQ(store().GetString(key, "none"), k == "text" ? "5" : "none");
    }
}

// The kind goes from Int to Text to Float and back to Int, with a reopen after each change, so the
// file must drop the old kind too and not just the object in memory.
TEST_P(KeyValueStoreTest, WriteOfAnotherKindReplacesKindAndValue) {
    store().SetInt("level", 3);
    store().SetString("level", "three");
    EXPECT_EQ(store().GetInt("level", -1), -1);
    EXPECT_EQ(store().GetString("level"), "three");
    Reopen();
    EXPECT_EQ(store().GetString("level"), "three");
    store().SetFloat("level", 3.5f);
    Reopen();
    EXPECT_EQ(store().GetString("level", "gone"), "gone");
    EXPECT_EQ(store().GetFloat("level"), 3.5f);
    store().SetInt("level", 4);
    store().SetInt("level", 5);
    Reopen();
    EXPECT_EQ(store().GetInt("level"), 5);
    EXPECT_EQ(store().GetFloat("level", -1), -1);
}

INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreTest,
                         ::testing::Values(Backend::Memory, Backend::File), [](const auto& info) {
                             // The returned text becomes the end of the test's name, so it must be
                             // unique per backend and hold only letters, digits or underscores.
                             return info.param == Backend::Memory ? "Memory" : "File";
                         });

// Raw access to a store file, to see what is on disk and to plant what the game never writes.
class RawDatabase {
public:
    // sqlite3_open does not fail on a missing file but starts an empty database, so the store has
    // to create its table first.
    explicit RawDatabase(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    }
    ~RawDatabase() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        // SQLite allocates the message, so SQLite must free it; on success the pointer is null and
        // this does nothing.
        sqlite3_free(error);
    }
    // Every row of a query, its columns joined by '|'.
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // The pointer is null for an SQL NULL, which is turned into empty text, and
                // otherwise lasts only until the next step, so it is copied at once.
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row +=
                    (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
        // sqlite3_close refuses to close while a statement is left unfinalized, so each query has
        // to end here.
        sqlite3_finalize(stmt);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(SqliteKeyValueStore, FileHoldsOnePrefsTableWithKindCodes) {
    Log::SetQuiet(true);
    test::TempDirectory dir;
    const std::string path = dir / "prefs.sqlite3";
    {
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 10);
        store->SetFloat("volume", 0.5f);
        store->SetString("name", "Robin");
        store->SetString("coins", "ten");
        store->SetInt("coins", 11);
        RawDatabase raw(path);
        // Each write is already visible to another connection: it was committed.
        EXPECT_EQ(raw.Rows("SELECT value FROM prefs WHERE key = 'coins'"),
                  std::vector<std::string>{"11"});
    }
    RawDatabase raw(path);
    // The filter leaves out SQLite's own entries, such as the automatic index a TEXT primary key
    // can bring.
    EXPECT_EQ(raw.Rows("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite%'"),
              std::vector<std::string>{"table|prefs"});
    // The quotes are needed because NOTNULL is an SQL keyword.
    EXPECT_EQ(raw.Rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')"),
              (std::vector<std::string>{"key|TEXT|1|1", "kind|INTEGER|1|0", "value||0|0"}));
    // WAL mode is recorded in the file itself, so this new connection reports it as well.
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // The codes are 0 for Int, 1 for Float and 2 for Text; renumbering them would make existing
    // files read back wrongly. Three writes to coins left one row, holding the last value in its
    // integer form.
    EXPECT_EQ(
        raw.Rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
        (std::vector<std::string>{"coins|0|integer|11", "name|2|text|Robin", "volume|1|real|0.5"}));
}

TEST(SqliteKeyValueStore, RowsOfUnknownKindReadAsDefaultsAndTheRestLoads) {
    Log::SetQuiet(true);
    test::TempDirectory dir;
    const std::string path = dir / "prefs.sqlite3";
    // The store here and the raw connection below are temporaries, closed at the end of their
    // statements, before the file is opened again.
    SqliteKeyValueStore::Open(path)->SetInt("coins", 30);
    // No kind has code 7, 'abc' is no integer, 9999999999 is above INT_MAX (2147483647) and 'x' is
    // no float.
    RawDatabase(path).Exec(
        "INSERT INTO prefs VALUES ('strange', 7, 1), ('mistyped', 0, 'abc'), "
        "('too big', 0, 9999999999), ('float text', 1, 'x')");

    // Capture spans the Open alone: the bad rows are reported while loading, as one line with
    // their count, 4, and not one line each.
    Log::StartCapture();
    auto store = SqliteKeyValueStore::Open(path);
    std::vector<std::string> lines = Log::StopCapture();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 30);
    for (const char* key : {"strange", "mistyped", "too big", "float text"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, -1), -1) << key;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("4 value(s) of unknown kind"), std::string::npos) << lines[0];
    // The file was read, not thrown away.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);

    // A key that reads as absent still has its planted row in the file, and a write must replace
    // that row.
    store->SetInt("strange", 8);
    store.reset();
    EXPECT_EQ(SqliteKeyValueStore::Open(path)->GetInt("strange"), 8);
}

}  // namespace
}  // namespace kelvo
