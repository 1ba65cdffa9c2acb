# What wixl leaves out of the installer's tables, one query a line, run by
# msibuild on its output (installer/BuildMsi.cmake). Lines starting with #
# are comments.
#
# Said in the log too when the installer runs silently, where a launch
# condition fails without a word: a newer or the same version installed
# stops the install before anything changes (type 19, an error).
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('NewerInstalled', 19, '', 'Kelo [ProductVersion] or a newer version is already installed. Nothing was changed.')
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('SameInstalled', 19, '', 'Kelo [ProductVersion] is already installed. Nothing was changed.')
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('NewerInstalled', 'NEWERFOUND AND NOT Installed', 26)
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('SameInstalled', 'Installed AND NOT REMOVE AND NOT REINSTALL', 27)
#
# A running Kelo ends before its program is removed or replaced (type 2,
# a program from the Binary table, its result checked), before the check of
# files in use.
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('EndKelo', 2, 'EndKelo', '[UILevel]')
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('EndKelo', 'REMOVE~="ALL" OR OLDERFOUND', 1399)
#
# The shortcut that the program's "Start with Windows" makes goes with it.
INSERT INTO `RemoveFile` (`FileKey`, `Component_`, `FileName`, `DirProperty`, `InstallMode`) VALUES ('RemoveStartupShortcut', 'Shortcuts', 'Kelo.lnk', 'StartupFolder', 2)
