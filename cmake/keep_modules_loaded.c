/* Linked into every program of the sanitizer build only. A module unloaded before exit leaves
 * LeakSanitizer a stack of "<unknown module>" frames that no suppression can match, and hides
 * which library leaked; keeping every module mapped lets each report name its library. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
