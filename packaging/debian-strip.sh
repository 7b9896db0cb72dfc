#!/bin/sh
# strip as Debian's own packages are stripped: also without the compilers'
# version notes, which nothing at run time reads.
exec strip --remove-section=.comment --remove-section=.note "$@"
