#pragma once

// What the process needs settled before the application object exists.
class ProcessSetup {
public:
  ProcessSetup() = delete;

  // Call first thing in main(), before anything opens a file.
  // - Standard input, output and error are opened on the null device where
  //   they were closed: otherwise the next file opened (the X server's
  //   connection, say) would take descriptor 2, and the first warning written
  //   to the error stream would land in it.
  // - A write past the file size limit fails with an error instead of killing
  //   the process with SIGXFSZ, so that a save that cannot be written is
  //   dropped the way any failed save is, and the game goes on.
  static void Prepare();
};
