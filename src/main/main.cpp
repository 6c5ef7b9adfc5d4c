// kelvane: the operator's client. The start-up steps are in startup.cpp.

#include "main/startup.h"

int main(int argc, char *argv[])
{
    return Startup::runClient(argc, argv);
}
