// The folder walks of the POSIX side (runtime/folders.h), on real folders:
// a link at any part of a name below the folder held is never followed,
// the folder itself may be one; two names trade places; the lock keeps a
// second taker out; and what a run notes as made goes at a stop.
#include "runtime/files.h"
#include "runtime/folders.h"
#include "runtime/posix_files.h"
#include "runtime/stops.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of the test's own: top/ with a/ inside, and outside/, which
// a/b, a link, points to, holding x.
struct Folders {
    std::string root, top, outside;
    Folders() {
        char name[] = "/tmp/folders-XXXXXX";
        root = mkdtemp(name);
        top = root + "/top";
        outside = root + "/outside";
        mkdir(top.c_str(), 0777);
        mkdir((top + "/a").c_str(), 0777);
        mkdir(outside.c_str(), 0777);
        write_file(outside + "/x", "precious");
        symlink("../../outside", (top + "/a/b").c_str());
    }
    ~Folders() { rt::sys_remove_tree(root.c_str()); }
    static void write_file(const std::string& path, const char* text) {
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(text, file);
        std::fclose(file);
    }
    bool exists(const std::string& path) const {
        struct stat st;
        return lstat(path.c_str(), &st) == 0;
    }
};

TEST(Folders, ALinkBelowIsNeverFollowed) {
    Folders f;
    rt::Handle top = -1;
    ASSERT_EQ(rt::sys_open_folder(f.top.c_str(), &top), 0);
    rt::Kind kind = rt::Kind::none;
    rt::FileIdentity identity = {};
    EXPECT_EQ(rt::sys_kind_in(top, "a/b", &kind, &identity), 0);
    EXPECT_EQ(kind, rt::Kind::link);
    EXPECT_NE(rt::sys_kind_in(top, "a/b/x", &kind, &identity), 0);  // ELOOP or ENOTDIR, never outside/x
    EXPECT_NE(rt::sys_make_folder_in(top, "a/b/new"), 0);
    EXPECT_FALSE(f.exists(f.outside + "/new"));
    rt::Handle file = -1;
    EXPECT_NE(rt::sys_create_in(top, "a/b/made", &file), 0);
    EXPECT_FALSE(f.exists(f.outside + "/made"));
    EXPECT_NE(rt::sys_open_read_in(top, "a/b/x", &file), 0);
    EXPECT_NE(rt::sys_remove_in(top, "a/b/x"), 0);
    EXPECT_NE(rt::sys_open_folder_in(top, "a/b", &file), 0);
    bool may = false;
    EXPECT_NE(rt::sys_may_change_in(top, "a/b/x", &may), 0);
    rt::Entries entries = {};
    EXPECT_NE(rt::sys_entries_open(top, "a/b", &entries), 0);
    EXPECT_NE(rt::sys_exchange_in(top, "a", top, "a/b/x"), 0);
    EXPECT_EQ(rt::sys_kind_in(top, "..", &kind, &identity), EINVAL);
    EXPECT_EQ(rt::sys_kind_in(top, "a/../a", &kind, &identity), EINVAL);
    // A tree with a link in it goes, the link as a link.
    EXPECT_EQ(rt::sys_remove_tree_in(top, "a"), 0);
    EXPECT_FALSE(f.exists(f.top + "/a"));
    EXPECT_TRUE(f.exists(f.outside + "/x"));
    rt::sys_close(top);
}

TEST(Folders, TheFolderHeldMayItselfBeALink) {
    Folders f;
    ASSERT_EQ(symlink("top", (f.root + "/link").c_str()), 0);
    rt::Handle top = -1;
    ASSERT_EQ(rt::sys_open_folder((f.root + "/link").c_str(), &top), 0);
    EXPECT_EQ(rt::sys_make_folder_in(top, "made"), 0);
    EXPECT_TRUE(f.exists(f.top + "/made"));
    rt::Handle file = -1;
    EXPECT_EQ(rt::sys_open_folder((f.outside + "/x").c_str(), &file), ENOTDIR);
    rt::sys_close(top);
}

TEST(Folders, TwoNamesTradePlacesAndAMoveReplacesNothing) {
    Folders f;
    mkdir((f.top + "/old").c_str(), 0777);
    Folders::write_file(f.top + "/old/which", "old");
    mkdir((f.top + "/new").c_str(), 0777);
    Folders::write_file(f.top + "/new/which", "new");
    rt::Handle top = -1;
    ASSERT_EQ(rt::sys_open_folder(f.top.c_str(), &top), 0);
    rt::Kind kind = rt::Kind::none;
    rt::FileIdentity before = {}, after = {};
    ASSERT_EQ(rt::sys_kind_in(top, "new", &kind, &before), 0);
    const int exchanged = rt::sys_exchange_in(top, "new", top, "old");
    if (exchanged == 0) {
        EXPECT_EQ(rt::sys_kind_in(top, "old", &kind, &after), 0);
        EXPECT_EQ(after.number, before.number);  // the folder itself, renamed
    } else {
        EXPECT_TRUE(exchanged == ENOSYS || exchanged == EINVAL || exchanged == ENOTSUP) << exchanged;
    }
    EXPECT_NE(rt::sys_move_in(top, "new", top, "old"), 0);  // both there: neither replaced
    EXPECT_TRUE(f.exists(f.top + "/new/which") && f.exists(f.top + "/old/which"));
    EXPECT_EQ(rt::sys_move_in(top, "new", top, "third"), 0);
    EXPECT_FALSE(f.exists(f.top + "/new"));
    EXPECT_EQ(rt::sys_remove_folder_in(top, "third"), ENOTEMPTY);
    rt::sys_close(top);
}

TEST(Folders, TheLockKeepsASecondTakerOut) {
    Folders f;
    rt::Handle top = -1;
    ASSERT_EQ(rt::sys_open_folder(f.top.c_str(), &top), 0);
    rt::Handle first = -1, second = -1;
    bool busy = true;
    ASSERT_EQ(rt::sys_lock_in(top, "lock", &first, &busy), 0);
    EXPECT_FALSE(busy);
    ASSERT_EQ(rt::sys_lock_in(top, "lock", &second, &busy), 0);
    EXPECT_TRUE(busy);
    // The holder removes its lock file and lets go: the next one takes a
    // new file, not the gone one.
    EXPECT_EQ(rt::sys_remove_in(top, "lock"), 0);
    rt::sys_close(first);
    ASSERT_EQ(rt::sys_lock_in(top, "lock", &second, &busy), 0);
    EXPECT_FALSE(busy);
    EXPECT_TRUE(f.exists(f.top + "/lock"));
    rt::sys_close(second);
    ASSERT_EQ(symlink("../outside/x", (f.top + "/linked").c_str()), 0);
    EXPECT_NE(rt::sys_lock_in(top, "linked", &second, &busy), 0);  // never through a link
    rt::sys_close(top);
}

// What a run notes as made goes at a stop, the last noted first, a folder
// once it is empty; what it did not note stays.
TEST(Folders, AStopRemovesWhatTheRunMade) {
    Folders f;
    const std::string made = f.top + "/made", file = made + "/file", kept = f.top + "/kept";
    Folders::write_file(kept, "kept");
    EXPECT_EXIT(
        {
            rt::sys_note_made(made.c_str());
            mkdir(made.c_str(), 0777);
            rt::sys_note_made(file.c_str());
            Folders::write_file(file, "made");
            raise(SIGINT);
        },
        testing::KilledBySignal(SIGINT), "");
    EXPECT_FALSE(f.exists(made));
    EXPECT_TRUE(f.exists(kept));
    EXPECT_EXIT(
        {
            rt::sys_note_made(made.c_str());
            mkdir(made.c_str(), 0777);
            rt::sys_forget_made();
            raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(f.exists(made));
}

}  // namespace
