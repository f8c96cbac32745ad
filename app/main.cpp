// The program: the one application object, and the framework's entry point after the resources
// are in place.
#include "app/KelumiApp.h"
#include "res/ProgramResources.h"

CKelumiApp theApp;

int main(int argc, char** argv)
{
    RegisterProgramResources();
    return AfxWinMain(argc, argv);
}
