// tscsim: the window program. Exits with 0 in every case, also after a failure
// during start-up, which is shown in the error box first.

#include <exception>

#include "ErrorBox.h"
#include "TForm1.h"
#include "TscApplication.h"

int main(int argc, char** argv) {
    tsc::app::TscApplication application(argc, argv);
    try {
        tsc::app::TForm1 form;
        form.show();
        application.exec();
    } catch (...) {
        tsc::app::ShowException(std::current_exception());
    }
    return 0;
}
