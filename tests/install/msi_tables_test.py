"""The installers' tables as msiinfo reads them back: the release's and a
newer one built the same way for the tests.

    msi_tables_test.py MSIINFO LICENSE ICON RELEASE.msi VERSION NEWER.msi NEWER_VERSION
"""
import subprocess
import sys
import tempfile
import unittest

MSIINFO, LICENSE, ICON, RELEASE, VERSION, NEWER, NEWER_VERSION = sys.argv[1:8]
# msiinfo writes the streams of a table that holds them (Binary, Icon) into a
# folder of the table's name where it runs.
SCRATCH = tempfile.TemporaryDirectory()


def table(msi, name):
    """The rows of a table, each a list of its columns (msiinfo's three header lines dropped)."""
    text = subprocess.run([MSIINFO, "export", msi, name], check=True, capture_output=True, text=True,
                          cwd=SCRATCH.name).stdout
    return [line.split("\t") for line in text.splitlines()[3:]]


def properties(msi):
    return {row[0]: row[1] for row in table(msi, "Property")}


def folder(msi, directory):
    """Where a directory of the Directory table lands, as a path under the standard folder it starts from."""
    rows = {row[0]: row for row in table(msi, "Directory")}
    parts = []
    while directory in rows and rows[directory][1] not in ("", "TARGETDIR"):
        name = rows[directory][2].split("|")[-1]
        parts.insert(0, name)
        directory = rows[directory][1]
    return "\\".join([directory] + parts)


def summary(msi):
    text = subprocess.run([MSIINFO, "suminfo", msi], check=True, capture_output=True, text=True).stdout
    return dict(line.split(": ", 1) for line in text.splitlines() if ": " in line)


class Installer(unittest.TestCase):
    def test_each_installs_for_the_user_alone_without_an_administrator(self):
        for msi in (RELEASE, NEWER):
            with self.subTest(msi=msi):
                self.assertNotIn("ALLUSERS", properties(msi))
                self.assertNotIn("MSIINSTALLPERUSER", properties(msi))
                # The summary's word count: 8 says that no elevation is needed.
                source = int(summary(msi)["Source"].split()[0])
                self.assertTrue(source & 8, f"word count {source} asks for an administrator")

    def test_the_program_goes_to_the_users_programs_and_the_shortcut_starts_it_in_the_data_folder(self):
        for msi in (RELEASE, NEWER):
            with self.subTest(msi=msi):
                files = {row[2].split("|")[-1]: row for row in table(msi, "File")}
                self.assertEqual(list(files), ["kelo.exe"])
                components = {row[0]: row for row in table(msi, "Component")}
                program_dir = components[files["kelo.exe"][1]][2]
                self.assertEqual(folder(msi, program_dir), "LocalAppDataFolder\\Programs\\Kelo")

                [shortcut] = table(msi, "Shortcut")
                self.assertEqual(folder(msi, shortcut[1]), "ProgramMenuFolder")
                self.assertEqual(shortcut[2].split("|")[-1], "Kelo")
                self.assertEqual(shortcut[4], f"[{program_dir}]kelo.exe")
                working = shortcut[11]
                self.assertEqual(folder(msi, working), "AppDataFolder\\Kelo")
                self.assertIn(working, [row[0] for row in table(msi, "CreateFolder")])

    def test_removal_takes_the_startup_shortcut_and_no_file_of_the_data_folder(self):
        for msi in (RELEASE, NEWER):
            with self.subTest(msi=msi):
                removed = [(folder(msi, row[3]), row[2], row[4]) for row in table(msi, "RemoveFile")]
                self.assertIn(("StartupFolder", "Kelo.lnk", "2"), removed)
                # An empty name removes the folder, and only while it is empty.
                self.assertEqual([name for place, name, _ in removed if place == "AppDataFolder\\Kelo"], [""])

    def test_installed_apps_shows_name_version_publisher_and_icon(self):
        with open(LICENSE, encoding="utf-8") as licence:
            copyright_line = next(line.strip() for line in licence if line.startswith("Copyright"))
        for msi, version in ((RELEASE, VERSION), (NEWER, NEWER_VERSION)):
            with self.subTest(msi=msi):
                props = properties(msi)
                self.assertEqual(props["ProductName"], "Kelo")
                self.assertEqual(props["ProductVersion"], version)
                self.assertTrue(copyright_line.endswith(" " + props["Manufacturer"]), props["Manufacturer"])
                self.assertIn(props["ARPPRODUCTICON"], [row[0] for row in table(msi, "Icon")])
                icon = subprocess.run([MSIINFO, "extract", msi, "Icon." + props["ARPPRODUCTICON"]],
                                      check=True, capture_output=True).stdout
                with open(ICON, "rb") as original:
                    self.assertEqual(icon, original.read(), "the entry's icon is not the program's")

    def test_the_upgrade_code_stays_and_the_product_code_is_new_for_each_version(self):
        release, newer = properties(RELEASE), properties(NEWER)
        self.assertEqual(release["UpgradeCode"], newer["UpgradeCode"])
        self.assertNotEqual(release["ProductCode"], newer["ProductCode"])
        for msi in (RELEASE, NEWER):
            with self.subTest(msi=msi):
                upgrades = table(msi, "Upgrade")
                self.assertEqual({row[0] for row in upgrades}, {properties(msi)["UpgradeCode"]})

    def test_a_running_kelo_ends_and_older_versions_go_before_the_files_are_checked_and_replaced(self):
        for msi in (RELEASE, NEWER):
            with self.subTest(msi=msi):
                sequence = {row[0]: (row[1], int(row[2])) for row in table(msi, "InstallExecuteSequence")}
                actions = {row[0]: row for row in table(msi, "CustomAction")}
                self.assertEqual(actions["EndKelo"][1], "2")
                self.assertIn("EndKelo", [row[0] for row in table(msi, "Binary")])
                self.assertLess(sequence["EndKelo"][1], sequence["InstallValidate"][1])
                self.assertLess(sequence["InstallValidate"][1], sequence["RemoveExistingProducts"][1])
                self.assertLess(sequence["RemoveExistingProducts"][1], sequence["InstallInitialize"][1])
                # Newer or the same version found: an error before anything is done.
                for action in ("NewerInstalled", "SameInstalled"):
                    self.assertEqual(actions[action][1], "19")
                    self.assertLess(sequence["FindRelatedProducts"][1], sequence[action][1])
                    self.assertLess(sequence[action][1], sequence["EndKelo"][1])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
