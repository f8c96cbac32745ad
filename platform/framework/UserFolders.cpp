/*
 * Finds the user's standard folders through Qt and tells whether a folder can be written to. The
 * check reads the folder's type, its volume's read-only flag and its permission bits before asking
 * the system, and writes no trial file.
 */
#include "platform/framework/UserFolders.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

namespace {

// The effective group is compared first because getgroups need not include it in its list. The
// call with size 0 only returns the count for sizing the buffer; a failed second call returns -1,
// so the loop does not run.
bool InOneOfMyGroups(gid_t group)
{
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int found = ::getgroups(count, groups.data());
    for (int i = 0; i < found; ++i)
        if (groups[static_cast<std::size_t>(i)] == group)
            return true;
    return false;
}

// The write bit that applies to this user: the owner's, the group's or everyone else's.
bool PermissionBitsAllowWriting(const struct stat& info)
{
    // The first class that matches decides alone: an owner of a folder with mode 0577 is refused,
    // although everyone else may write.
    if (info.st_uid == ::geteuid())
        return (info.st_mode & S_IWUSR) != 0;
    if (InOneOfMyGroups(info.st_gid))
        return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

std::string StandardFolderOrHome(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return (folder.isEmpty() ? QDir::homePath() : folder).toStdString();
}

}  // namespace

std::string UserMusicFolder() { return StandardFolderOrHome(QStandardPaths::MusicLocation); }

std::string UserPicturesFolder() { return StandardFolderOrHome(QStandardPaths::PicturesLocation); }

std::string UserDataFolder(const std::string& programName)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // With no data folder known, the path becomes relative to the current directory. The result
    // ends in a slash, and the folder is not created here.
    if (base.isEmpty())
        base = QStringLiteral(".");
    return base.toStdString() + "/" + programName + "/";
}

bool IsFolderWritable(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    struct statvfs volume {};
    if (::statvfs(folder.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return false;
    // The bits are the folder's own word; the system then has the last (an ACL, a sealed mount).
    return PermissionBitsAllowWriting(info) &&
           (::geteuid() == 0 || ::access(folder.c_str(), W_OK) == 0);
}
