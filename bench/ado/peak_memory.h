#pragma once

// What the benchmarks measure memory with.
namespace bench {

// The most memory this process has held resident since it started its program, in MB (VmHWM). Unlike the
// resource usage's maximum, it does not count what a forked child shared with its parent before exec.
double peakResidentMegabytes();

} // namespace bench
