#!/bin/sh
# The installed command: registers the shared runtime package for the user when none is
# registered yet (as an installer would), then starts the editor from its own folder, where
# its new-project templates are.
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
"$prefix/lib/ardentale/register-package" "$prefix/share/ardentale/RuntimePackage" >/dev/null || true
exec "$prefix/lib/ardentale/ardentale" "$@"
