/* Only in the sanitizer build: libraries that SDL and the drivers open at run time are never
 * closed again, so that LeakSanitizer, which looks for leaks when the process ends, can still
 * name the library that holds each block and the suppression file can list it. Closed, such
 * a library's blocks show up as "<unknown module>" and no suppression can match them. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
