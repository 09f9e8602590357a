#pragma once
// How many processor cores this process may run on.
namespace morbane::batch {

// At least 1: the cores of the process's affinity where the system tells
// them (so "taskset -c 1" gives 1), else the cores of the machine.
int UsableCores();

}  // namespace morbane::batch
