/* The straightforward C form of cdlist, kept as a yardstick for the
   benchmark: fgets into a 256-byte buffer, strtok, strstr, strtol and
   printf per record. Not part of the product. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
    char line[256];
    unsigned short counter = 0, current = 0;
    while (fgets(line, sizeof line, stdin)) {
        if (strncmp(line, "Segment ", 8) == 0) {
            if (strstr(line, "type public") || strstr(line, "type resource") || strstr(line, "type lmem"))
                current = ++counter;
            else
                current = 0;
        } else if (strncmp(line, "protocol:", 9) == 0) {
            line[strcspn(line, "\n\r")] = '\0';
            printf("; %s\n", line);
        } else {
            char* name = strtok(line, " :\t\n\r");
            char* desc = name ? strtok(NULL, "\t\n\r") : NULL;
            if (!desc || !current) continue;
            char* end = desc;
            char* p = strstr(desc, "procedure at ");
            if (p) {
                long v = strtol(p + 13, &end, 16);
                printf("C %u %x %s\n", current, (unsigned)(v & 0xFFFF), name);
            }
            char* d = strstr(end, "variable at ");
            if (d) printf("D %u %x %s\n", current, (unsigned)(strtol(d + 12, NULL, 16) & 0xFFFF), name);
        }
    }
    return 0;
}
