/* A program that leaks on purpose: the sanitizer build must still report it, whatever keeps
 * modules loaded for the rest of the suite. */
#include <stdlib.h>
#include <string.h>

static void *volatile sink;

int main(void)
{
    char *block = malloc(4096);
    memset(block, 1, 4096);
    sink = block;
    sink = NULL;
    return 0;
}
