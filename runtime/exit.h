// The end of the process, with an exit status; the platform side's.
#pragma once

namespace rt {

[[noreturn]] void sys_exit(int status);

}  // namespace rt
