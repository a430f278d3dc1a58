// input_wait.h -- waiting for the user to answer a message with a key or a click.
//
// Every wait polls the mouse and the keyboard until one of them has
// something; a key read is used up, a button stays in mouseState.
#pragma once

// Shows the pointer, waits for a key or any button, hides the pointer.
void WaitKeyOrClick();

// The same with the pointer left hidden: the message waits over a screen
// that the caller is about to put back.
void WaitKeyOrButtonHidden();

// The same again, but a button that is already down when the wait begins
// counts only once it has been let go and pressed again; a key counts at
// any time.
void WaitKeyOrFreshButtonHidden();
