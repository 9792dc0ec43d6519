/* The straightforward C form of entrylist, kept as a yardstick for the
   benchmark: fgets into a 256-byte buffer, strtok, strstr, strtol and
   printf per record. Not part of the product. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
    char line[256], segment[256] = "";
    while (fgets(line, sizeof line, stdin)) {
        if (strncmp(line, "Segment ", 8) == 0) {
            char* f = strtok(line, " \t,:\n\r");
            for (int i = 0; i < 3 && f; ++i) f = strtok(NULL, " \t,:\n\r");
            strcpy(segment, f ? f : "");
        } else if (strncmp(line, "protocol:", 9) == 0) {
            line[strcspn(line, "\n\r")] = '\0';
            printf("; %s\n", line);
        } else {
            char* name = strtok(line, " \t:\n\r");
            char* desc = name ? strtok(NULL, "\t\n\r") : NULL;
            if (!desc || !segment[0]) continue;
            char* p = strstr(desc, "procedure at ");
            char* c = strstr(desc, "class at ");
            if (!p && !c) continue;
            if (!strstr(desc, "global entry")) continue;
            const char* text = p ? p + 13 : c + 9;
            printf("%s %u %s\n", segment, (unsigned)(strtol(text, NULL, 16) & 0xFFFF), name);
        }
    }
    return 0;
}
