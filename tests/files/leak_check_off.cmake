# Read by CTest after the discovery of test_files' cases, which only then exist as tests.
# Run as root, this case checks the read-only folder in a child that gives up its user id;
# the kernel then refuses LeakSanitizer's ptrace of that child, so LeakSanitizer fails it at
# exit whatever the check found. Only this case's process goes without the leak check
# (ENVIRONMENT_MODIFICATION needs CTest 3.22 or newer).
set_tests_properties(DiskFilesReadOnly.FolderFailsTheWriteAndKeepsTheFile PROPERTIES
                     ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
